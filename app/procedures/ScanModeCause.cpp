/*
 * Reads the shared app state on every call, so the suffix reflects the mode at request time.
 */
#include "app/procedures/ScanModeCause.h"

#include "app/core/AppManager.h"

namespace tallowmere {

std::string scanModeCauseSuffix() {
  return AppManager::shared().selectedScanIndex == 1 ? " with Multiple scan" : " with Single scan";
}

}  // namespace tallowmere
