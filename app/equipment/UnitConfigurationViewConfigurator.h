#pragma once

namespace tallowmere {

class UnitConfigurationViewController;

// Wires a unit configuration screen to its interactor, presenter and router.
class UnitConfigurationViewConfigurator {
 public:
  static UnitConfigurationViewConfigurator& shared();
  void configure(UnitConfigurationViewController& viewController);
};

}  // namespace tallowmere
