#pragma once

namespace tallowmere {

class SettingsViewController;

// Wires the settings module: screen -> interactor -> presenter -> screen (held weakly).
class SettingsViewConfigurator {
 public:
  static SettingsViewConfigurator& shared();
  void configure(SettingsViewController& viewController);
};

}  // namespace tallowmere
