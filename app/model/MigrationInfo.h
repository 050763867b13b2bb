#pragma once
#include <string>

namespace tallowmere {

// What the app remembers of the last install: version, build, service URL and tenant code, each
// mark "true" or "false".
struct MigrationInfo {
  std::string appVersion;
  std::string buildVersion;
  std::string isNewInstall;
  std::string isAppUpdated;
  std::string isBaseUrlUpdated;
  std::string baseUrl;
  std::string tenantCode;
  std::string isTenantCodeUpdated;
};

}  // namespace tallowmere
