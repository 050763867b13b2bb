#pragma once

#include <memory>

#include "app/settings/ManageOfflineDataViewProtocols.h"

namespace tallowmere {

// Hands the interactor's requests to the screen, which it holds weakly.
class ManageOfflineDataViewPresenter final : public ManageOfflineDataViewInteractorOutput {
 public:
  std::weak_ptr<ManageOfflineDataViewPresenterOutput> output;

  void hideClearAllDataButton() override {
    if (const auto screen = output.lock()) screen->collapseClearAllDataButton();
  }
  std::shared_ptr<ManageOfflineDataViewPresenterOutput> view() const override {
    return output.lock();
  }
};

class ManageOfflineDataViewRouter final : public ManageOfflineDataViewRouterInput {};

}  // namespace tallowmere
