#pragma once
#include <optional>
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The Azure AD sign-in settings the server sends with the AD environment. All four are absent
// when the server sent no settings object; with one, a missing or non-text value is "".
struct AzureConfiguration {
  std::optional<std::string> redirectURI;
  std::optional<std::string> clientId;
  std::optional<std::string> instanceUrl;
  std::optional<std::string> tenantId;

  AzureConfiguration() = default;
  // A value that is not an object counts as no settings object.
  explicit AzureConfiguration(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
