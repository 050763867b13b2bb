/*
 * Reads a key's stored configuration entries: the first entry's optional value, or nothing without
 * entries; the switch is on only for exactly "true".
 */
#include "app/equipment/ConfigurationValue.h"

#include "app/core/AppManager.h"

namespace tallowmere {

std::optional<std::optional<std::string>> firstConfigurationValue(const std::string& key) {
  const auto entries = AppManager::configurationEntries(AppManager::storedConfiguration(), key);
  if (entries.empty()) return std::nullopt;
  return entries.front().value;
}

bool configurationSwitchOn(const std::string& key) {
  const auto value = firstConfigurationValue(key);
  return value && *value == "true";
}

}  // namespace tallowmere
