/*
 * Sends a screen's memory warning to the error log with "N/A" in both detail fields, and to the
 * system log.
 */
#include "app/shell/ScreenLogging.h"

#include "corvina/LogUtility/LogManager.h"

namespace tallowmere {

void logMemoryWarning(std::string_view screenClass, std::string_view systemLine) {
  auto& log = corvina::CorvinaLogManager::shared();
  log.logErrorDiagnosis(screenClass, "Memory Warning", "N/A", "N/A");
  log.logSystemDiagnosis(screenClass, "Memory Warning", systemLine, "didReceiveMemoryWarning");
}

}  // namespace tallowmere
