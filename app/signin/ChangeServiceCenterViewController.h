#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The company and service center the change screen starts from.
struct ChangeServiceCenterViewInteractor {
  std::optional<std::string> company;
  std::optional<std::string> serviceCenter;
  std::optional<std::string> serviceCenterDesc;
};

// The choice of company and service center, reached from the dashboard by the segue
// "changeServiceCenter". The lists come with the sign-in screens.
class ChangeServiceCenterViewController : public PlaceholderScreen {
 public:
  ChangeServiceCenterViewController()
      : PlaceholderScreen("ChangeServiceCenter", "Change Service Center") {}
  std::string_view className() const override {
    return "Tallowmere.ChangeServiceCenterViewController";
  }

  std::shared_ptr<ChangeServiceCenterViewInteractor> output =
      std::make_shared<ChangeServiceCenterViewInteractor>();
};

}  // namespace tallowmere
