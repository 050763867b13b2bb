#pragma once

#include <memory>

#include "app/equipment/UnitConfigurationViewProtocols.h"

namespace tallowmere {

// Passes every call of the interactor on to the screen, which it holds weakly.
class UnitConfigurationViewPresenter final : public UnitConfigurationViewInteractorOutput {
 public:
  std::weak_ptr<UnitConfigurationViewPresenterOutput> output;

  void presentLoader() override;
  void hideLoader() override;
  void setRentalUnit(bool isRentalUnit) override;
  void showIntegratorError() override;
  void showLookupFailure(bool leave) override;
  void openRentalLine(const RentalOrderLines& line,
                      const std::optional<RentalOrderHeader>& header) override;
  std::shared_ptr<platform::ui::UIViewController> hostViewController() override;
};

class UnitConfigurationViewRouter final : public UnitConfigurationViewRouterInput {};

}  // namespace tallowmere
