/*
 * Takes the exclusive lock on a hidden file in the documents folder, creating that folder first
 * and ignoring any error from doing so.
 */
#include "corvina/LogUtility/ReportArchiveLock.h"

#include <filesystem>

#include "platform/foundation/AppHome.h"

namespace corvina {

platform::FileLock lockReportArchives() {
  const std::filesystem::path documents = platform::AppHome::shared().documents();
  std::error_code error;
  std::filesystem::create_directories(documents, error);
  return platform::FileLock(documents / ".DiagnosticsReport.lock",
                            platform::FileLock::Mode::exclusive);
}

}  // namespace corvina
