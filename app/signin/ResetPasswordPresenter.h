#pragma once

#include <memory>

#include "app/signin/ResetPasswordProtocols.h"

namespace tallowmere {

// Tells the user whether the reset link went out or no such user exists.
class ResetPasswordPresenter final : public ResetPasswordInteractorOutput {
 public:
  std::weak_ptr<ResetPasswordPresenterOutput> output;

  void presentResetPasswordResult(const UserProfileDetails& details) override;
  void presentResetPasswordFailure() override;
};

}  // namespace tallowmere
