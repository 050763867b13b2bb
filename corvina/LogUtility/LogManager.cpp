/*
 * Writes the framework's diagnostics logs. Each entry point builds its text, either a
 * tab-separated journey line or sorted pretty JSON whose time-stamp key comes first, and passes it
 * to dumpData or dumpPieces. Those take the process-wide append lock and call dumpLocked.
 * dumpLocked checks the log name, makes the log folder, picks today's file from the UTC date and
 * appends through LogAppender, printing a failure only when a run of failures starts. Dates come
 * from UtcDateText, which caches one formatter per pattern and rebuilds it only when the process
 * locale changes.
 */
#include "corvina/LogUtility/LogManager.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "corvina/LogUtility/LogAppender.h"
#include "corvina/Utility/Utility.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/PrettyJson.h"

namespace corvina {
namespace {

// Day part of every log file name, giving names like ErrorLog_5-Mar-2024.txt.
constexpr std::string_view kFileDatePattern = "d-MMM-YYYY";
// Time stamp of entries: year, month abbreviation, day, 24-hour time and the zone, which the
// formatter sets to UTC.
constexpr std::string_view kTimeStampPattern = "yyyy-MMM-dd HH:mm:ss ZZZ";

// Dates in UTC with one pattern and the process locale. Building an ICU formatter costs far
// more than the append it serves, so the log's own ones are kept and rebuilt only when the
// process locale changes.
class UtcDateText {
 public:
  explicit UtcDateText(std::string_view pattern) : pattern_(pattern) {}

  // The mutex serialises callers, so the cached formatter is never rebuilt while another thread is
  // formatting with it.
  std::string operator()(std::chrono::system_clock::time_point date) {
    std::lock_guard lock(mutex_);
    const std::string locale = platform::text::defaultLocale();
    // Built on first use and again whenever the process locale differs from the one the cache was
    // built under; an unchanged locale reuses it.
    if (!formatter_ || locale != locale_) {
      formatter_.emplace();
      // When no zone answers to "UTC", the formatter keeps whatever zone it was built with.
      if (auto utc = platform::text::TimeZone::withAbbreviation("UTC")) {
        formatter_->setTimeZone(*utc);
      }
      formatter_->setDateFormat(pattern_);
      // Recorded only after the formatter is fully set up, so the cache and the locale it was
      // built for always match.
      locale_ = locale;
    }
    return formatter_->string(date);
  }

 private:
  const std::string pattern_;
  std::mutex mutex_;
  std::string locale_;
  std::optional<platform::text::DateFormatter> formatter_;
};

}  // namespace

std::string getUTCFormateDate(std::chrono::system_clock::time_point date, std::string_view format) {
  // Builds a fresh formatter on every call, so unlike the log's own cached ones, each call pays
  // the full cost of building one.
  return UtcDateText(format)(date);
}

CorvinaLogManager& CorvinaLogManager::shared() {
  // Allocated once and never destroyed, so the manager stays usable by code that runs while other
  // statics are being torn down.
  static CorvinaLogManager* const instance = new CorvinaLogManager();
  return *instance;
}

std::filesystem::path CorvinaLogManager::logFolder() const {
  return platform::AppHome::shared().documents() / logRoute;
}

std::filesystem::path CorvinaLogManager::logFilePath(std::string_view name) const {
  // Kept for the process's life like the manager. The date is recomputed on every call, so after
  // UTC midnight entries go to the next day's file.
  static auto* const fileDate = new UtcDateText(kFileDatePattern);
  const std::string date = (*fileDate)(platform::Clock::now());
  // For example, name "ErrorLog" on 5 Mar 2024 UTC gives Documents/Logs/ErrorLog_5-Mar-2024.txt.
  return logFolder() / (std::string(name) + "_" + date + ".txt");
}

std::string CorvinaLogManager::getFormattedTime() const {
  static auto* const timeStamp = new UtcDateText(kTimeStampPattern);
  return (*timeStamp)(platform::Clock::now());
}

void CorvinaLogManager::dumpData(std::string_view strPath, std::string_view data) {
  // The lock is held across the folder creation and the append, as dumpLocked requires.
  const auto lock = LogAppender::lock();
  dumpLocked(strPath, data);
}

void CorvinaLogManager::dumpPieces(std::string_view strPath,
                                   const std::vector<std::string>& pieces) {
  // One append for the whole entry, so a full disk leaves all of it out or none.
  std::string entry;
  // Joined before taking the lock, so the lock is held only for the write itself.
  for (const auto& piece : pieces) entry += piece;
  const auto lock = LogAppender::lock();
  dumpLocked(strPath, entry);
}

void CorvinaLogManager::dumpLocked(std::string_view strPath, std::string_view data) {
  // Rejects "", names with "/", "." and "..", so a log name can never reach outside the log
  // folder.
  if (!LogAppender::isPlainFileName(strPath)) {
    Utility::textPrint("Log name is not a plain file name: " + std::string(strPath));
    return;
  }
  std::error_code error;
  // A failure here is only printed; the append that follows then reports its own failure.
  std::filesystem::create_directories(logFolder(), error);
  if (error) platform::console::print("Couldn't create document directory");
  // Said once when appends start failing (a full disk fails every one), again after a success.
  static bool failing = false;  // guarded by the append lock
  const auto failure = LogAppender::append(logFilePath(strPath), data);
  // For example, three failing appends in a row print once; after one success, the next failure
  // prints again.
  if (failure && !failing) Utility::textPrint(*failure);
  failing = failure.has_value();
}

void CorvinaLogManager::dumpJson(std::string_view strPath, const nlohmann::json& entry) {
  std::string text;
  try {
    // Serialisation can throw; the entry is then dropped and only the reason is printed.
    text = platform::text::prettyJson(entry);
  } catch (const std::exception& failure) {  // e.g. text that is not UTF-8
    Utility::textPrint(failure.what());
    return;
  }
  dumpData(strPath, text);
}

void CorvinaLogManager::logErrorDiagnosis(std::string_view screen, std::string_view desc,
                                          std::string_view line, std::string_view function) {
  // JSON objects keep their keys sorted, and '*' sorts before letters and digits, so the asterisk
  // time-stamp key is written first.
  nlohmann::json entry = nlohmann::json::object();
  entry[std::string(kTimeStampKey)] = getFormattedTime();
  entry["Screen"] = screen;
  entry["Description"] = desc;
  entry["Line_No"] = line;
  entry["Function"] = function;
  dumpJson(errorLog, entry);
}

void CorvinaLogManager::logErrorDiagnosis(const std::map<std::string, std::string>& strLog) {
  // The map becomes a JSON object as it is, with no time stamp added.
  dumpJson(errorLog, nlohmann::json(strLog));
}

void CorvinaLogManager::logUserEvent(std::string_view eventName, std::string_view empCode,
                                     std::string_view employeeName) {
  std::string event(eventName);
  // For example, "Login_Success" is written as "Login Success".
  std::replace(event.begin(), event.end(), '_', ' ');
  std::string line = getFormattedTime();
  line.append("\t").append(empCode).append("\t").append(employeeName).append("\t");
  line.append(event).append("\n");
  dumpData(userJourney, line);
}

std::filesystem::path CorvinaLogManager::modifyLastPathComponentWith(
    std::string_view fileName, const std::filesystem::path& fileURL) {
  // Computed before the name check, so the intended path is returned even when the rename is
  // refused or fails.
  const auto renamed = fileURL.parent_path() / fileName;
  std::error_code error;
  // A plain name keeps the renamed file in the same folder as the original.
  if (!LogAppender::isPlainFileName(fileName)) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else {
    // std::filesystem::rename replaces an existing regular file at the target; any failure lands
    // in `error` instead of throwing.
    std::filesystem::rename(fileURL, renamed, error);  // replaces an existing file
  }
  if (error) platform::console::print("File Changes failed");
  return renamed;
}

}  // namespace corvina
