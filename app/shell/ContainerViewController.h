#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

namespace tallowmere {

// The root screen after sign-in, as far as the app-wide manager needs it: its view hosts the
// loader overlay. The side menu and dashboard come with the app shell.
class ContainerViewController : public platform::ui::UIViewController {
 public:
  static std::shared_ptr<ContainerViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.ContainerViewController"; }
  void viewDidLoad() override;
};

}  // namespace tallowmere
