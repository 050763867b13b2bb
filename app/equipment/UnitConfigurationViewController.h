#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/search/SearchCriteriaOptions.h"
#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The look-up of a unit's configuration. It comes with the equipment screens; until then it
// keeps what it was asked to load.
class UnitConfigurationViewInteractor {
 public:
  std::optional<std::string> companyId;
  std::optional<std::string> unitNo;
  std::optional<std::string> serialNo;
  std::optional<SearchCriteriaOptions> searchCriteriaOption;

  void loadEquipmentByUnit(const std::optional<std::string>& companyId,
                           const std::optional<std::string>& unitNo,
                           const std::optional<std::string>& serialNo,
                           SearchCriteriaOptions criterion, bool showLoader);
};

// A unit's configuration or rental contract, titled until the equipment screens come.
class UnitConfigurationViewController : public PlaceholderScreen {
 public:
  UnitConfigurationViewController() : PlaceholderScreen("EquipmentDetails", "Equipment Details") {}
  // The scene "UnitConfigurationViewController" of the storyboard "TabBar"; a plain controller
  // when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override {
    return "Tallowmere.UnitConfigurationViewController";
  }

  std::shared_ptr<UnitConfigurationViewInteractor> output =
      std::make_shared<UnitConfigurationViewInteractor>();
};

}  // namespace tallowmere
