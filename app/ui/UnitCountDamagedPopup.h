#pragma once

#include "app/ui/Presenters.h"

namespace tallowmere {

// The failure pop-up for a list of units whose answer gave a count no list can mean: the units
// that came are shown.
void showUnitCountDamagedPopup(PresenterOwner owner);

}  // namespace tallowmere
