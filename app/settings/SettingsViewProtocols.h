#pragma once

#include <memory>

namespace platform::ui {
class UITextField;
}

namespace tallowmere {

// The settings screen's interactor, as the screen sees it: it is also the delegate of the two
// connection fields and the data source of the settings list.
class SettingsViewControllerOutput {
 public:
  virtual ~SettingsViewControllerOutput() = default;
};

// The presenter, as the interactor sees it.
class SettingsViewInteractorOutput {
 public:
  virtual ~SettingsViewInteractorOutput() = default;
  // The field the user edited last.
  virtual void presentActiveTextField(const std::shared_ptr<platform::ui::UITextField>& field) = 0;
};

// The screen, as the presenter reaches it.
class SettingsViewPresenterOutput {
 public:
  virtual ~SettingsViewPresenterOutput() = default;
  virtual void setActiveTextField(const std::shared_ptr<platform::ui::UITextField>& field) = 0;
};

}  // namespace tallowmere
