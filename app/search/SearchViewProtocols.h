#pragma once

#include <string>

namespace tallowmere {

// What the search interactor asks of its screen, through the presenter. Every call is dropped
// once the screen has gone.
class SearchViewInteractorOutput {
 public:
  virtual ~SearchViewInteractorOutput() = default;
  virtual void showLoader() = 0;
  virtual void hideLoader() = 0;
  virtual void showBarcodeNoMatch(const std::string& barcode) = 0;
  virtual void showSerialNumberNoMatch(const std::string& serialNumber) = 0;
  // The failure pop-up; its button only closes it.
  virtual void showFailurePopup(const std::string& title, const std::string& message) = 0;
  virtual void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                                     const std::string& serialNo) = 0;
  virtual void showEquipmentsByCustomer(const std::string& companyId,
                                        const std::string& customerNo) = 0;
};

// The screen as the presenter reaches it: the same calls.
class SearchViewPresenterOutput : public SearchViewInteractorOutput {};

}  // namespace tallowmere
