/*
 * Router for the reset screen with no routes; the screen holds it only through its router
 * interface.
 */
#pragma once

#include "app/signin/ResetPasswordProtocols.h"

namespace tallowmere {

class ResetPasswordRouter final : public ResetPasswordRouterInput {};

}  // namespace tallowmere
