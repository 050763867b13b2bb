#pragma once

#include <memory>
#include <optional>

#include "app/model/RentalInfoList.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// What the unit configuration screen does for its interactor, through the presenter. Callable
// from any queue: each operation makes its changes of the screen on the main queue.
class UnitConfigurationViewPresenterOutput {
 public:
  virtual ~UnitConfigurationViewPresenterOutput() = default;
  virtual void presentLoader() = 0;
  // Leaves the loader while an offline synchronisation runs.
  virtual void hideLoader() = 0;
  // Stores the flag at once and rebuilds the right bar items.
  virtual void setRentalUnit(bool isRentalUnit) = 0;
  // The "Error" alert of a failed integration; its OK leaves the screen.
  virtual void showIntegratorError() = 0;
  // The failure pop-up; with `leave` either of its buttons leaves the screen.
  virtual void showLookupFailure(bool leave) = 0;
  // The forms engine for a contract line (not in offline mode).
  virtual void openRentalLine(const RentalOrderLines& line,
                              const std::optional<RentalOrderHeader>& header) = 0;
  // The screen as the forms engine's host.
  virtual std::shared_ptr<platform::ui::UIViewController> hostViewController() = 0;
};

// The presenter, as the interactor sees it: the same operations, dropped once the screen is gone.
class UnitConfigurationViewInteractorOutput : public UnitConfigurationViewPresenterOutput {};

// The screen navigates itself; its router has nothing to do.
class UnitConfigurationViewRouterInput {
 public:
  virtual ~UnitConfigurationViewRouterInput() = default;
};

}  // namespace tallowmere
