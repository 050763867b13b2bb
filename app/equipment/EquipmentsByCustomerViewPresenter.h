/*
 * Forwards the interactor's three requests to the screen, which it holds weakly, so each request
 * is dropped once the screen is gone. The router adds nothing of its own.
 */
#pragma once

#include <memory>

#include "app/equipment/EquipmentsByCustomerViewProtocols.h"

namespace tallowmere {

// Passes the interactor's requests on to the screen, which it holds weakly.
class EquipmentsByCustomerViewPresenter final : public EquipmentsByCustomerViewInteractorOutput {
 public:
  // A weak handle, so the presenter never keeps the screen alive.
  std::weak_ptr<EquipmentsByCustomerViewPresenterOutput> output;

  void hideLoader() override {
    if (const auto screen = output.lock()) screen->hideLoader();
  }
  void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                             const std::string& serialNo) override {
    if (const auto screen = output.lock())
      screen->showUnitConfiguration(companyId, unitNo, serialNo);
  }
  void showDamagedAnswer() override {
    if (const auto screen = output.lock()) screen->showDamagedAnswer();
  }
};

class EquipmentsByCustomerViewRouter final : public EquipmentsByCustomerViewRouterInput {};

}  // namespace tallowmere
