// The diagnostics report by e-mail.
#include <fstream>
#include <iterator>

#include "corvina/LogUtility/DatabaseArchive.h"
#include "corvina/LogUtility/DiagnosticsReport.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/ReportArchiveLock.h"
#include "corvina/LogUtility/Zipping.h"
#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/ui/UIViewController.h"

namespace corvina {
namespace {

// Wraps zip as a plain function so it fits ReportArchive::make next to zipDatabase.
ZipResult zipFolder(const std::filesystem::path& folder) { return zip(folder); }

}  // namespace

using platform::mail::MFMailComposeResult;
using platform::mail::MFMailComposeViewController;

// The composer's delegate: the manager itself, reached through an object the composer can hold
// weakly.
class CorvinaLogManager::ReportMailDelegate
    : public platform::mail::MFMailComposeViewControllerDelegate {
 public:
  void mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult result,
                             std::error_code /*error*/) override {
    // Dismissed first, then the archives are removed, then the caller is told.
    controller.dismiss(true);
    CorvinaLogManager& manager = CorvinaLogManager::shared();
    manager.deleteZip();
    if (manager.finishedCallBack) {
      // Saved counts as success along with sent; cancelled and failed give false.
      const bool sent = result == MFMailComposeResult::saved || result == MFMailComposeResult::sent;
      manager.finishedCallBack(sent, result);
    }
  }

  static const std::shared_ptr<ReportMailDelegate>& instance() {
    // Kept for the life of the process, like the manager.
    static auto* const delegate = new std::shared_ptr(std::make_shared<ReportMailDelegate>());
    return *delegate;
  }
};

bool CorvinaLogManager::attachEmailFile(const std::filesystem::path& filePath,
                                        const std::string& fileName,
                                        MFMailComposeViewController* mail) {
  std::ifstream in(filePath, std::ios::binary);
  // Returns false before reading when the file can't be opened or there is no composer.
  if (!in || mail == nullptr) return false;
  std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
  // A read error after opening means only part of the file was read, so nothing is attached.
  if (in.bad()) return false;
  // Every attachment goes out typed as application/json, whatever its content.
  mail->addAttachmentData(std::move(data), "application/json", fileName);
  return true;
}

bool CorvinaLogManager::attachArchives(const std::vector<ReportArchive>& archives,
                                       MFMailComposeViewController* mail) {
  // Another instance makes and removes archives at the same places: none may come between
  // making these and reading them into the mail.
  const auto held = lockReportArchives();
  for (const ReportArchive& archive : archives) {
    const ZipResult zipped = archive.make(archive.source);
    // Listed before it is read, so the clean-up on failure removes this archive too.
    if (zipped) appendZipFileUrl(zipped.url);
    if (!zipped || !attachEmailFile(zipped.url, archive.attachmentName, mail)) {
      // The archives made so far go with the report: they hold the user's data.
      removeArchives();
      return false;
    }
  }
  return true;
}

void CorvinaLogManager::appendZipFileUrl(const std::filesystem::path& archive) {
  std::lock_guard lock(reportMutex_);
  zipFileUrls.push_back(archive);
}

std::vector<std::filesystem::path> CorvinaLogManager::zipFileUrlsSnapshot() const {
  std::lock_guard lock(reportMutex_);
  return zipFileUrls;
}

void CorvinaLogManager::presentReportScreen(
    const std::shared_ptr<platform::ui::UIViewController>& presenter,
    const std::shared_ptr<platform::ui::UIViewController>& screen,
    const FinishedCallBack& completion) {
  // With no presenter nothing is shown, and the check below ends the report.
  if (presenter) presenter->present(screen, true);
  // A presenting controller means the screen is up and its own close handler will finish the
  // report.
  if (screen->presentingViewController()) return;
  // Nothing on screen would ever close it, so the report ends here.
  deleteZip();
  if (completion) completion(false, MFMailComposeResult::failed);
}

void CorvinaLogManager::emailLogs(std::shared_ptr<platform::ui::UIViewController> topViewController,
                                  std::shared_ptr<LogEmailModel> details,
                                  bool isDefaultMailClientEnabled, FinishedCallBack completion) {
  // A missing model becomes an empty one, so the background work can always dereference it.
  if (!details) details = std::make_shared<LogEmailModel>();
  // Archives still listed from an earlier report are removed from disk before this one starts.
  deleteZip();
  // Stored so the share sheet's item source can read the subject later.
  emailDetails = details;
  // Created here on the main queue and only filled in on the background queue.
  auto mail = std::make_shared<MFMailComposeViewController>();

  platform::dispatch::globalQueue().async(
      [this, topViewController, details, isDefaultMailClientEnabled, completion, mail] {
        const std::filesystem::path documents = platform::AppHome::shared().documents();
        const std::string body =
            diagnosticsReportText(*details, ReportDevice::current(), usesWarehouseLayout());
        const std::string subject = details->subject.value_or("");

        if (!isDefaultMailClientEnabled) {
          // The share-sheet path zips on this background thread, and reports a failure on it too.
          emailLogsWithActivityController(body, subject, details, topViewController, completion);
          return;
        }
        if (!MFMailComposeViewController::canSendMail()) {
          // Reported from the background queue, not the main queue.
          if (completion) completion(false, MFMailComposeResult::failed);
          return;
        }

        mail->setMailComposeDelegate(ReportMailDelegate::instance());
        mail->setToRecipients(details->emailList.value_or(std::vector<std::string>{}));
        mail->setSubject(subject);
        mail->setMessageBody(body, false);

        // The logs folder is archived first, then each database in the order of sqlDbPaths.
        std::vector<ReportArchive> archives{
            {zipFolder, documents / logRoute, logsAttachmentName(*details)}};
        for (const auto& database : details->sqlDbPaths) {
          archives.push_back(
              {zipDatabase, database, databaseAttachmentName(database.filename().string())});
        }
        // attachArchives has already removed whatever it made, so only the caller is left to tell.
        if (!attachArchives(archives, mail.get())) {
          if (completion) completion(false, MFMailComposeResult::failed);
          return;
        }

        platform::dispatch::mainQueue().async([this, topViewController, mail, completion] {
          // Stored first, so a composer closed as soon as it shows still reaches the caller.
          finishedCallBack = completion;
          presentReportScreen(topViewController, mail, completion);
        });
      });
}

}  // namespace corvina
