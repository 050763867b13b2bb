#include "app/shell/ScreenLogging.h"

#include <algorithm>
#include <cctype>

#include "corvina/LogUtility/LogManager.h"

namespace tallowmere {

void logMemoryWarning(std::string_view screenClass, std::string_view systemLine) {
  auto& log = corvina::CorvinaLogManager::shared();
  log.logErrorDiagnosis(screenClass, "Memory Warning", "N/A", "N/A");
  log.logSystemDiagnosis(screenClass, "Memory Warning", systemLine, "didReceiveMemoryWarning");
}

std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace tallowmere
