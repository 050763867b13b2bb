/*
 * Finds configuration entries by key and applies the analytics ones. configurationEntries keeps
 * every entry whose key matches, in input order. applyAnalyticsConfiguration reads only the first
 * match for each of its two keys, and leaves a setting untouched when its key is absent or has no
 * value.
 */
#include <algorithm>

#include "app/core/AppManager.h"

namespace tallowmere {

std::vector<ConfigurationEntry> AppManager::configurationEntries(
    const std::vector<ConfigurationEntry>& entries, const std::string& key) {
  std::vector<ConfigurationEntry> found;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(found),
               [&](const ConfigurationEntry& entry) { return entry.key == key; });
  return found;
}

// Only the exact lowercase texts give a value, so "True", " true" or an empty text all give
// nullopt.
std::optional<bool> AppManager::configurationFlag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

void AppManager::applyAnalyticsConfiguration(const std::vector<ConfigurationEntry>& entries) {
  const auto enabled = configurationEntries(entries, "IsGoogleAnalytics");
  // Only the exact text "false" turns analytics off.
  if (!enabled.empty() && enabled.front().value)
    setAnalyticsEnabled(*enabled.front().value != "false");
  const auto services = configurationEntries(entries, "GoogleAnalyticServices");
  if (!services.empty() && services.front().value)
    googleAnalyticServices.set(*services.front().value);
}

}  // namespace tallowmere
