#pragma once

#include <memory>

#include "app/settings/SettingsViewProtocols.h"

namespace tallowmere {

// Passes the interactor's findings on to the screen, which it holds weakly.
class SettingsViewPresenter final : public SettingsViewInteractorOutput {
 public:
  std::weak_ptr<SettingsViewPresenterOutput> output;

  void presentActiveTextField(const std::shared_ptr<platform::ui::UITextField>& field) override {
    if (auto screen = output.lock()) screen->setActiveTextField(field);
  }
};

}  // namespace tallowmere
