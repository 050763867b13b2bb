/*
 * Copies the configured localization table into a new map on each call, and looks a key up in it,
 * returning the stored text even when it is empty, else the fallback.
 */
#include "corvina/NetworkSpeed/HostTexts.h"

#include "corvina/LogUtility/CorvinaConfiguration.h"

namespace corvina {

HostTexts hostTexts() {
  const auto& table = CorvinaConfiguration::sharedInstance().localizationDetails;
  return HostTexts(table.begin(), table.end());
}

std::string textOf(const HostTexts& texts, std::string_view key, std::string_view fallback) {
  const auto found = texts.find(key);
  return std::string(found != texts.end() ? std::string_view(found->second) : fallback);
}

}  // namespace corvina
