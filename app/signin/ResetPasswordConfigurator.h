#pragma once

namespace tallowmere {

class ResetPasswordViewController;

// Wires a reset screen to its router, interactor and presenter.
class ResetPasswordConfigurator {
 public:
  static ResetPasswordConfigurator& shared();

  // The screen holds the router and the interactor, the interactor the presenter, and the
  // presenter the screen, weakly.
  void configure(ResetPasswordViewController& viewController);

 private:
  ResetPasswordConfigurator() = default;
};

}  // namespace tallowmere
