/*
 * Forwards each interactor call to the screen, which output holds weakly. Once the screen is gone
 * every call does nothing, and hostViewController returns null.
 */
#include "app/equipment/UnitConfigurationViewPresenter.h"

namespace tallowmere {

void UnitConfigurationViewPresenter::presentLoader() {
  // The pointer is locked on each call, so a screen released between calls is noticed on the next
  // call.
  if (const auto screen = output.lock()) screen->presentLoader();
}

void UnitConfigurationViewPresenter::hideLoader() {
  if (const auto screen = output.lock()) screen->hideLoader();
}

void UnitConfigurationViewPresenter::setRentalUnit(bool isRentalUnit) {
  if (const auto screen = output.lock()) screen->setRentalUnit(isRentalUnit);
}

void UnitConfigurationViewPresenter::showIntegratorError() {
  if (const auto screen = output.lock()) screen->showIntegratorError();
}

void UnitConfigurationViewPresenter::showLookupFailure(bool leave) {
  if (const auto screen = output.lock()) screen->showLookupFailure(leave);
}

void UnitConfigurationViewPresenter::openRentalLine(
    const RentalOrderLines& line, const std::optional<RentalOrderHeader>& header) {
  if (const auto screen = output.lock()) screen->openRentalLine(line, header);
}

std::shared_ptr<platform::ui::UIViewController>
UnitConfigurationViewPresenter::hostViewController() {
  const auto screen = output.lock();
  // A null result tells the caller that the screen is gone.
  return screen ? screen->hostViewController() : nullptr;
}

}  // namespace tallowmere
