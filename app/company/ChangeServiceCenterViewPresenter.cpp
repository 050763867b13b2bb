/*
 * Forwards a chosen service center to the screen and opens the header area above its list.
 */
#include "app/company/ChangeServiceCenterViewPresenter.h"

namespace tallowmere {

void ChangeServiceCenterViewPresenter::showServiceCenterSelection(
    const ServiceCenterDetails::ServiceCenterInfo& row) {
  const auto screen = view();
  if (!screen) return;
  screen->showSelectedServiceCenter(row);
  screen->setServiceCenterSelectionArea(44, 20);
}

}  // namespace tallowmere
