#pragma once

#include <string>

namespace tallowmere {

// Who hears how an Azure AD sign-in ended: the sign-in screen.
class AzureLoginDelegate {
 public:
  virtual ~AzureLoginDelegate() = default;
  virtual void azureLoginSucceeded(const std::string& userName, const std::string& accessToken) = 0;
  virtual void azureLoginFailed(const std::string& message) = 0;
};

}  // namespace tallowmere
