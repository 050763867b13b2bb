#pragma once

#include <memory>

#include "app/company/ChangeServiceCenterViewProtocols.h"

namespace tallowmere {

// Passes the interactor's header changes to the screen, which it holds weakly.
class ChangeServiceCenterViewPresenter final : public ChangeServiceCenterViewInteractorOutput {
 public:
  std::weak_ptr<ChangeServiceCenterViewPresenterOutput> output;

  void showServiceCenterSelection(const ServiceCenterDetails::ServiceCenterInfo& row) override;
  std::shared_ptr<ChangeServiceCenterViewPresenterOutput> view() const override {
    return output.lock();
  }
};

}  // namespace tallowmere
