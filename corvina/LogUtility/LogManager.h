#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "corvina/LogUtility/LogEmailModel.h"
#include "corvina/LogUtility/Zipping.h"
#include "platform/mail/MFMailComposeViewController.h"

namespace platform::ui {
class UIViewController;
}

namespace corvina {

// The framework's diagnostics log manager: dated plain-text logs in Documents/Logs, one file per
// log and UTC day ("ErrorLog_5-Mar-2024.txt"). Failures are printed, never reported to callers.
class CorvinaLogManager {
 public:
  static constexpr std::string_view systemLog = "SystemLog";
  static constexpr std::string_view errorLog = "ErrorLog";
  static constexpr std::string_view userJourney = "UserJourneyLog";
  static constexpr std::string_view networkLog = "NetworkLog";
  static constexpr std::string_view logRoute = "Logs";

  // Called once when a diagnostics report ends: whether the mail was sent or saved, and how.
  using FinishedCallBack = std::function<void(bool, platform::mail::MFMailComposeResult)>;

  // State of the report being sent (kept by the report paths). zipFileUrls is filled off the
  // main queue while a report is built; read it only when no report is running.
  std::shared_ptr<LogEmailModel> emailDetails;
  std::vector<std::filesystem::path> zipFileUrls;
  FinishedCallBack finishedCallBack;

  static CorvinaLogManager& shared();

  // Snapshot of the device's state into the system log.
  void logSystemDiagnosis(std::string_view screen, std::string_view desc, std::string_view line,
                          std::string_view function);
  // One error entry: time stamp, screen, description, line and function as sorted pretty JSON.
  void logErrorDiagnosis(std::string_view screen, std::string_view desc, std::string_view line,
                         std::string_view function);
  // One user-journey line: time, code, name and the event with "_" as blanks, tab-separated.
  void logUserEvent(std::string_view eventName, std::string_view empCode,
                    std::string_view employeeName);
  // The caller's own map as one error entry, without a time stamp of ours.
  void logErrorDiagnosis(const std::map<std::string, std::string>& strLog);
  // A separator and one "key : value" line per member of the object into the network log.
  void setSystemLogs(const nlohmann::json& logs);
  // The API check's request side (isRequest) or response side into the network log.
  void setAPINetworkLogs(const nlohmann::json& logs, bool isRequest);
  // One speed-test result into the network log.
  void setISPSpeedTestLogs(const nlohmann::json& logs);
  // Whether Documents/<strPath> exists with size 0; a missing entry is not empty.
  bool isLogFileEmpty(std::string_view strPath) const;
  // Renames the file within its folder (replacing what is there) and returns the new path,
  // whether or not the rename worked.
  std::filesystem::path modifyLastPathComponentWith(std::string_view fileName,
                                                    const std::filesystem::path& fileURL);
  // Appends `data` to today's file of the log `strPath`, creating folder and file when needed.
  void dumpData(std::string_view strPath, std::string_view data);
  // Now as "yyyy-MMM-dd HH:mm:ss ZZZ" in UTC.
  std::string getFormattedTime() const;
  // Removes entries of the log folder whose name holds "log" and that are older than 7 days.
  void cleanUpLogs();
  // Removes every non-hidden entry of Documents.
  void eraseAllDocuments();
  // Removes the files listed in zipFileUrls; the list stays as it is. Waits while a report of
  // this or another instance on the home is between making its archives and reading them.
  void deleteZip();

  // Sends the diagnostics report: on the main queue; the report is built on a background queue.
  // With the default mail client the zipped logs and databases go into the mail composer shown
  // over `topViewController`; without it, into the share sheet. `completion` runs once: on the
  // background queue when the report can't be built or mail can't be sent, else on the main
  // queue when the composer or sheet closes or can't be shown (`topViewController` absent, not
  // in a window or already presenting).
  void emailLogs(std::shared_ptr<platform::ui::UIViewController> topViewController,
                 std::shared_ptr<LogEmailModel> emailDetails, bool isDefaultMailClientEnabled,
                 FinishedCallBack completion);
  // Zips the logs (named as the report's file name, else "Diagnostics.zip") and the databases on
  // the calling thread, makes the share sheet there (it reads the archives when made) and shows
  // it with `body` over `controller`.
  // `completion` runs once: on this thread when zipping fails, else on the main queue when the
  // sheet closes.
  void emailLogsWithActivityController(const std::string& body, const std::string& subject,
                                       std::shared_ptr<LogEmailModel> emailDetails,
                                       std::shared_ptr<platform::ui::UIViewController> controller,
                                       FinishedCallBack completion);

  std::filesystem::path logFolder() const;
  // Today's file of the log `name`.
  std::filesystem::path logFilePath(std::string_view name) const;

 private:
  CorvinaLogManager() = default;

  // First key of JSON entries: 61 asterisks, so the time stamp sorts first.
  static constexpr std::string_view kTimeStampKey =
      "*************************************************************";

  // Appends the pieces as one entry through the writing primitive: all of it or nothing reaches
  // the day's file, and entries of two threads never interleave.
  void dumpPieces(std::string_view strPath, const std::vector<std::string>& pieces);
  void dumpLocked(std::string_view strPath, std::string_view data);
  void dumpJson(std::string_view strPath, const nlohmann::json& entry);

  class ReportMailDelegate;
  class ReportItemSource;

  // Adds the file to the composer under `fileName`; false, with nothing added, when it can't be
  // read whole (another process took it away): a report never goes without one of its files.
  static bool attachEmailFile(const std::filesystem::path& filePath, const std::string& fileName,
                              platform::mail::MFMailComposeViewController* mail);
  // An archive of the mail: what makes it from its source, and the name it is attached under.
  struct ReportArchive {
    ZipResult (*make)(const std::filesystem::path&);
    std::filesystem::path source;
    std::string attachmentName;
  };
  // Makes the archives in order, listing each in zipFileUrls, and attaches each to `mail`; on
  // the first that fails, removes those made and answers false.
  bool attachArchives(const std::vector<ReportArchive>& archives,
                      platform::mail::MFMailComposeViewController* mail);
  // Makes the share sheet's archives in order, listing each in zipFileUrls; false at the first
  // that fails.
  bool zipArchives(const LogEmailModel& details);
  // Shows the composer or sheet over `presenter` (main queue). Where it can't be shown, the
  // archives go and `completion` gets (false, failed).
  void presentReportScreen(const std::shared_ptr<platform::ui::UIViewController>& presenter,
                           const std::shared_ptr<platform::ui::UIViewController>& screen,
                           const FinishedCallBack& completion);
  // deleteZip for a caller that holds the report archives' lock.
  void removeArchives();
  void appendZipFileUrl(const std::filesystem::path& archive);
  std::vector<std::filesystem::path> zipFileUrlsSnapshot() const;
  std::string emailBodyContentSnapshot() const;

  // Guards zipFileUrls and emailBodyContent, which a report writes off the main queue.
  mutable std::mutex reportMutex_;
  std::string emailBodyContent;
};

// `date` formatted with `format` in UTC; no locale is set, so the process locale applies.
std::string getUTCFormateDate(std::chrono::system_clock::time_point date, std::string_view format);

}  // namespace corvina
