#pragma once

namespace tallowmere {

class LoginViewController;

// Wires a sign-in screen to its router, interactor and presenter.
class LoginViewConfigurator {
 public:
  static LoginViewConfigurator& shared();

  // The screen holds the router and the interactor, the interactor the presenter, and the
  // presenter the screen, weakly.
  void configure(LoginViewController& viewController);

 private:
  LoginViewConfigurator() = default;
};

}  // namespace tallowmere
