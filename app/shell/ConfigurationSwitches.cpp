/*
 * Applies the stored configuration rows at start-up: the analytics settings through the manager,
 * then the default mail client flag.
 */
#include "app/shell/ConfigurationSwitches.h"

#include "app/core/AppManager.h"

namespace tallowmere {

void applyConfigurationSwitches() {
  auto& manager = AppManager::shared();
  const auto entries = AppManager::storedConfiguration();
  manager.applyAnalyticsConfiguration(entries);
  const auto mailClient = AppManager::configurationEntries(entries, "defaultEmailClient");
  // Any present value other than "false", even an empty one, turns the flag on.
  if (!mailClient.empty() && mailClient.front().value)
    manager.useDefaultClient = *mailClient.front().value != "false";
}

}  // namespace tallowmere
