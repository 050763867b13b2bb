// Clean-up, erasure and the emptiness test of the log manager.
#include <cctype>
#include <system_error>

#include "corvina/LogUtility/FileDates.h"
#include "corvina/LogUtility/LogAppender.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/ReportArchiveLock.h"
#include "corvina/Utility/Utility.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Clock.h"

namespace corvina {
namespace {

// 604800 seconds is the 7 days the header promises for retention.
constexpr auto kRetention = std::chrono::seconds(604800);

// Takes a copy so it can lowercase it; the match ignores case, so "ErrorLog_5-Mar-2024.txt" and
// "NETLOG" both count.
bool meetsRequirement(std::string name) {
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.find("log") != std::string::npos;
}

// Entry names of a folder, hidden ones included or not.
std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder,
                                              bool includeHidden, std::error_code& error) {
  std::vector<std::filesystem::path> entries;
  // Stops at the first error and leaves it in `error` for the caller; the entries gathered so far
  // are still returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // Hidden means the name starts with ".".
    if (includeHidden || !it->path().filename().string().starts_with(".")) {
      entries.push_back(it->path());
    }
  }
  return entries;
}

}  // namespace

void CorvinaLogManager::cleanUpLogs() {
  const auto cutoff = platform::Clock::now() - kRetention;
  const auto folder = logFolder();
  std::error_code error;
  // A missing folder, or a failed check, ends the clean-up silently.
  if (!std::filesystem::is_directory(folder, error)) return;  // nothing logged yet
  const auto fail = [](const std::error_code& failure) {
    Utility::textPrint("Cannot cleanup files: " + failure.message());
  };
  const auto entries = listFolder(folder, true, error);
  if (error) return fail(error);
  for (const auto& entry : entries) {
    const auto created = creationDate(entry);
    // One entry whose creation date can't be read stops the whole clean-up, even before entries
    // that would not have been removed.
    if (!created) return fail(std::make_error_code(std::errc::no_such_file_or_directory));
    // Only entries strictly older than the cutoff whose names hold "log" are removed.
    if (!meetsRequirement(entry.filename().string()) || !(*created < cutoff)) continue;
    std::filesystem::remove_all(entry, error);
    if (error) return fail(error);
    // One journey entry per removal. Writing it may create today's journey file, which is new and
    // so is never removed in the same pass.
    logUserEvent("7 days before logs deleted", "", "");
  }
}

void CorvinaLogManager::eraseAllDocuments() {
  std::error_code error;
  const auto entries = listFolder(platform::AppHome::shared().documents(), false, error);
  for (const auto& entry : entries) {
    // A listing error skips every removal, and the first failed removal stops the rest.
    if (error) break;
    std::filesystem::remove_all(entry, error);
  }
  if (error) Utility::textPrint(error.message());
}

void CorvinaLogManager::deleteZip() {
  // Held so a report that is between making its archives and reading them never loses its files.
  const auto held = lockReportArchives();
  removeArchives();
}

void CorvinaLogManager::removeArchives() {
  for (const auto& archive : zipFileUrlsSnapshot()) {
    std::error_code error;
    // Archives already gone are skipped without a message.
    if (!std::filesystem::exists(archive, error)) continue;
    std::filesystem::remove(archive, error);
    if (error) Utility::textPrint("File Deletion failed " + archive.string());
  }
}

bool CorvinaLogManager::isLogFileEmpty(std::string_view strPath) const {
  const std::filesystem::path relative(strPath);
  // Absolute paths and paths with ".." answer false without touching the disk.
  if (!LogAppender::staysInside(relative)) return false;  // only entries of Documents count
  std::error_code error;
  const auto size =
      std::filesystem::file_size(platform::AppHome::shared().documents() / relative, error);
  // A missing file makes file_size fail, so it counts as not empty.
  return !error && size == 0;
}

}  // namespace corvina
