#pragma once

#include <string>

namespace tallowmere {

// How the Azure AD sign-in handler reports to the screen that started it. Calls may arrive on
// any queue.
class AzureLoginDelegate {
 public:
  virtual ~AzureLoginDelegate() = default;
  // Azure AD knows the user: `userName` is the user's principal name.
  virtual void azureLoginSucceeded(const std::string& userName, const std::string& accessToken) = 0;
  virtual void azureLoginFailed(const std::string& message) = 0;
};

}  // namespace tallowmere
