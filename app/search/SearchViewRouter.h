#pragma once

#include "app/search/SearchViewController.h"

namespace tallowmere {

// Pushes the screens the search leads to, with the navigation bar shown; nothing without a
// navigation controller or when a screen's factory gives another class.
class SearchViewRouter final : public SearchViewRouterInput {
 public:
  void showUnitConfiguration(Source& from, const std::string& companyId, const std::string& unitNo,
                             const std::string& serialNo) override;
  void showEquipmentsByCustomer(Source& from, const std::string& companyId,
                                const std::string& customerNo) override;
  void showAddEquipment(Source& from, const std::string& serialNumber) override;
  void showProductPicker(Source& from, const std::string& serialNumber,
                         SearchCriteriaOptions searchCriteriaOption) override;
};

}  // namespace tallowmere
