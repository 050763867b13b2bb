#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/KeychainError.h"
#include "app/signin/LoginViewProtocols.h"

namespace tallowmere {

// Opens the session after a successful sign-in and goes home.
class LoginViewPresenter final : public LoginViewInteractorOutput {
 public:
  std::weak_ptr<LoginViewPresenterOutput> output;

  void presentLoginSuccess(const LoginDetails& user, const std::string& userName,
                           const std::string& password) override;
  void presentAzureLoginSuccess(const LoginDetails& user, const std::string& userName) override;
  std::shared_ptr<LoginViewPresenterOutput> view() const override { return output.lock(); }

 private:
  // Saves the user (with the password sign-in's credentials for the keychain, or the Azure AD
  // user name), sets up the trace log and the device token, and shows home. Without a token
  // only the failure pop-up shows.
  void startSession(const LoginDetails& user, const std::optional<KeychainCredentials>& credentials,
                    const std::optional<std::string>& azureUserName);
};

}  // namespace tallowmere
