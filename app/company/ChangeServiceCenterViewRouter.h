/*
 * Adds no members to the router interface it implements.
 */
#pragma once

#include "app/company/ChangeServiceCenterViewProtocols.h"

namespace tallowmere {

class ChangeServiceCenterViewRouter final : public ChangeServiceCenterViewRouterInput {};

}  // namespace tallowmere
