#pragma once

#include <memory>
#include <string>

#include "app/signin/ResetPasswordProtocols.h"

namespace tallowmere {

// Asks the server to e-mail a password-reset link to the user.
class ResetPasswordInteractor final : public ResetPasswordViewControllerOutput,
                                      public std::enable_shared_from_this<ResetPasswordInteractor> {
 public:
  std::shared_ptr<ResetPasswordInteractorOutput> output;

  // Sends the user name as typed with the tenant code, without the bearer token.
  void resetPassword(const std::string& userName) override;
};

}  // namespace tallowmere
