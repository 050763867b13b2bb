#pragma once

#include <memory>

#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/ui/UINavigationController.h"

namespace corvina {

// The navigation the framework wraps its speed-test screen in.
class CorvinaNavigationController : public platform::ui::UINavigationController {
 public:
  using UINavigationController::UINavigationController;
  std::string_view className() const override { return "Corvina.CorvinaNavigationController"; }

  std::weak_ptr<CorvinaDelegate> corvinaDelegate;
};

}  // namespace corvina
