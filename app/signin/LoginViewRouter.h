/*
 * Declares the router that sends the sign-in screen to trouble signing in.
 */
#pragma once

#include "app/signin/LoginViewProtocols.h"

namespace tallowmere {

class LoginViewRouter final : public LoginViewRouterInput {
 public:
  void routeToTroubleSigningIn(LoginViewController& source) override;
};

}  // namespace tallowmere
