#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvina {

// What the host tells the framework about one diagnostics report; values only, never checked.
struct LogEmailModel {
  std::optional<std::string> buildNumber;
  std::optional<std::string> versionNumber;
  std::optional<std::string> userId;
  std::optional<std::string> userName;
  std::optional<std::string> company;
  std::optional<std::string> serviceCenter;
  std::optional<std::string> serviceUrl;
  std::optional<std::vector<std::string>> emailList;
  std::optional<std::string> subject;
  std::optional<std::string> appName;
  std::optional<std::string> fileName;
  std::vector<std::filesystem::path> sqlDbPaths;
  std::optional<std::string> tenantCode;
};

}  // namespace corvina
