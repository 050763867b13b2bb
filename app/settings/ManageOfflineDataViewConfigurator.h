#pragma once

namespace tallowmere {

class ManageOfflineDataViewController;

// Wires a manage-offline-data screen to its interactor, presenter and router.
class ManageOfflineDataViewConfigurator {
 public:
  static ManageOfflineDataViewConfigurator& shared();
  void configure(ManageOfflineDataViewController& viewController);
};

}  // namespace tallowmere
