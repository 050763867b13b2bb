#pragma once

#include <memory>
#include <string>

namespace tallowmere {

// The customer-equipment screen, as its presenter reaches it.
class EquipmentsByCustomerViewPresenterOutput {
 public:
  virtual ~EquipmentsByCustomerViewPresenterOutput() = default;
  // On the main queue.
  virtual void hideLoader() = 0;
  virtual void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                                     const std::string& serialNo) = 0;
  // The service's answer gave a count of units no list can mean; the units that came are shown.
  virtual void showDamagedAnswer() = 0;
};

// The presenter, as the interactor sees it: the same requests, dropped once the screen is gone.
class EquipmentsByCustomerViewInteractorOutput : public EquipmentsByCustomerViewPresenterOutput {};

// The list screen navigates itself.
class EquipmentsByCustomerViewRouterInput {
 public:
  virtual ~EquipmentsByCustomerViewRouterInput() = default;
};

}  // namespace tallowmere
