#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The user's service-order activity rights, sent with the sign-in answer under "soAuthorization".
struct SOAuthorizationDetails {
  struct SOAuthorizationInfo {
    std::string company;
    std::string activityName;
    std::int64_t activityNo = 0;
    bool isAuthorized = false;
  };

  std::vector<SOAuthorizationInfo> soAuthorization;

  // One row per element of the array, all defaults for an element that is not an object; a
  // value that is not an array gives no rows.
  static std::vector<SOAuthorizationInfo> parseAuthorizations(
      const platform::json::Value& elements);
};

}  // namespace tallowmere
