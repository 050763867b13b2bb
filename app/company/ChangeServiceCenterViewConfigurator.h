#pragma once

namespace tallowmere {

class ChangeServiceCenterViewController;

// Wires a company and service-center screen to its router, interactor and presenter.
class ChangeServiceCenterViewConfigurator {
 public:
  static ChangeServiceCenterViewConfigurator& shared();

  // The screen holds the router and the interactor, the interactor the presenter, and the
  // presenter the screen, weakly.
  void configure(ChangeServiceCenterViewController& viewController);

 private:
  ChangeServiceCenterViewConfigurator() = default;
};

}  // namespace tallowmere
