#pragma once

#include <memory>
#include <string>

#include "app/search/SearchViewProtocols.h"

namespace tallowmere {

// Passes every call of the interactor on to the screen, which it holds weakly; once the screen
// has gone the call is dropped.
class SearchViewPresenter final : public SearchViewInteractorOutput {
 public:
  std::weak_ptr<SearchViewPresenterOutput> output;

  void showLoader() override;
  void hideLoader() override;
  void showBarcodeNoMatch(const std::string& barcode) override;
  void showSerialNumberNoMatch(const std::string& serialNumber) override;
  void showFailurePopup(const std::string& title, const std::string& message) override;
  void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                             const std::string& serialNo) override;
  void showEquipmentsByCustomer(const std::string& companyId,
                                const std::string& customerNo) override;
};

}  // namespace tallowmere
