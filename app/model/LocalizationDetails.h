#pragma once
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The server's localized texts.
struct LocalizationDetails {
  struct LocalizationInfo {
    std::string resourceKey;
    std::string resourceValue;
    std::string createdOn;
    std::string modifiedOn;
  };

  std::vector<LocalizationInfo> localizations;

  // The localization answer, an array; elements that are not objects are skipped, and a value
  // that is not an array gives no rows.
  static std::vector<LocalizationInfo> parseLocalizations(const platform::json::Value& list);
};

}  // namespace tallowmere
