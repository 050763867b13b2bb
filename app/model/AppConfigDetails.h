#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The server's configuration rows, sent with the sign-in answer under
// "applicationConfigurations".
struct AppConfigDetails {
  struct AppConfigInfo {
    std::int64_t configurationId = 0;
    std::string key;
    std::string value;
    std::string description;
    std::string groupName;
    std::string createdOn;
    std::string createdBy;
    std::string modifiedOn;
    std::string modifiedBy;
    std::string tenantCode;
    std::string enumData;
  };

  std::vector<AppConfigInfo> appConfigurations;

  // One row per element of the array, all defaults for an element that is not an object; a
  // value that is not an array gives no rows.
  static std::vector<AppConfigInfo> parseConfigurations(const platform::json::Value& elements);
};

}  // namespace tallowmere
