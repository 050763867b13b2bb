#pragma once
#include <string>

#include "app/model/AzureConfiguration.h"
#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The answer of the Azure AD environment request.
struct ADEnvironmentDetails {
  std::string appImage;
  bool adEnabled = false;
  std::string environment;
  std::string email;
  std::string lastActivityDate;
  std::string password;
  bool rememberMe = false;
  std::string tenantCode;
  std::string userName;
  std::string version;
  std::string versionCode;
  std::string validationType;
  std::string appImageModifiedDate;
  bool isAzureAD = false;
  AzureConfiguration azureConfiguration;

  ADEnvironmentDetails() = default;
  // A value that is not an object gives all defaults.
  explicit ADEnvironmentDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
