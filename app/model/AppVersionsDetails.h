#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The app versions the server knows, checked at start-up.
struct AppVersionsDetails {
  struct AppVersionInfo {
    std::int64_t appVersionId = 0;
    std::string appPlatform;
    std::string versionId;
    std::string buildNo;
    bool isActive = false;
    bool updateWarning = false;
    bool updateMandatory = false;
    std::string updateDate;
    std::string appDownloadURL;
  };

  std::vector<AppVersionInfo> appVersions;
  // Read only when "appVersions" is a valid list.
  std::int64_t totalCount = 0;

  AppVersionsDetails() = default;
  // A value that is not an object gives the initial values.
  explicit AppVersionsDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
