#pragma once

#include <memory>
#include <string>

#include "app/model/ServiceCenterDetails.h"
#include "platform/ui/Geometry.h"

namespace tallowmere {

// The company and service-center screen, as its presenter and its interactor reach it. Callable
// from any queue for the loader; everything else on the main queue.
class ChangeServiceCenterViewPresenterOutput {
 public:
  virtual ~ChangeServiceCenterViewPresenterOutput() = default;
  virtual void showLoader() = 0;
  virtual void hideLoader() = 0;
  // The header area above the service-center list: height 44 and top spacing 20 open it, 0 and
  // 0 close it.
  virtual void setServiceCenterSelectionArea(platform::ui::CGFloat height,
                                             platform::ui::CGFloat top) = 0;
  // What the header area shows.
  virtual void showSelectedServiceCenter(const ServiceCenterDetails::ServiceCenterInfo& row) = 0;
  // Leaves for the dashboard through the segue "moveToDashboard".
  virtual void moveToDashboard() = 0;
  // The service's answer gave a count of service centers no list can mean; the ones that came
  // are shown.
  virtual void showDamagedAnswer() = 0;
};

// The presenter, as the interactor sees it.
class ChangeServiceCenterViewInteractorOutput {
 public:
  virtual ~ChangeServiceCenterViewInteractorOutput() = default;
  // Opens the header area above the service-center list with the row in it.
  virtual void showServiceCenterSelection(const ServiceCenterDetails::ServiceCenterInfo& row) = 0;
  // The screen, while it exists.
  virtual std::shared_ptr<ChangeServiceCenterViewPresenterOutput> view() const = 0;
};

// The screen navigates with storyboard segues only.
class ChangeServiceCenterViewRouterInput {
 public:
  virtual ~ChangeServiceCenterViewRouterInput() = default;
};

// The screen the segue "moveToDashboard" leads back to (the dashboard): it takes the chosen
// company, service-center code and description into its interactor, then shows them.
class ServiceCenterChoiceDestination {
 public:
  virtual ~ServiceCenterChoiceDestination() = default;
  virtual void applyServiceCenterChoice(const std::string& company,
                                        const std::string& serviceCenter,
                                        const std::string& serviceCenterDesc) = 0;
};

}  // namespace tallowmere
