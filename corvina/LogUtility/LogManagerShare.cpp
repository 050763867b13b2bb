// The diagnostics report through the share sheet.
#include <string_view>

#include "corvina/LogUtility/DatabaseArchive.h"
#include "corvina/LogUtility/DiagnosticsReport.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/ReportArchiveLock.h"
#include "corvina/LogUtility/Zipping.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/share/UIActivityViewController.h"
#include "platform/ui/UIPopoverPresentationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

namespace corvina {
namespace {

using platform::mail::MFMailComposeResult;
using platform::share::UIActivityType;
using platform::share::UIActivityViewController;
namespace activity = platform::share::activity;

// The outside mail app that takes the message as HTML.
constexpr std::string_view kOutlookActivity = "com.microsoft.Office.Outlook.compose-shareextension";

// Targets kept out of the sheet: the platform's own, then other apps' share extensions.
const std::vector<UIActivityType>& excludedActivityTypes() {
  // Built once on first use; platform activity constants first, then other apps' extension
  // identifiers.
  static const std::vector<UIActivityType> types{
      std::string(activity::airDrop),
      std::string(activity::print),
      std::string(activity::assignToContact),
      std::string(activity::saveToCameraRoll),
      std::string(activity::addToReadingList),
      std::string(activity::postToVimeo),
      std::string(activity::postToFacebook),
      std::string(activity::postToTwitter),
      std::string(activity::postToWeibo),
      std::string(activity::message),
      std::string(activity::copyToPasteboard),
      std::string(activity::postToFlickr),
      std::string(activity::postToTencentWeibo),
      std::string(activity::openInIBooks),
      std::string(activity::markupAsPDF),
      "com.apple.reminders.RemindersEditorExtension",
      "com.apple.mobilenotes.SharingExtension",
      "net.whatsapp.WhatsApp.ShareExtension",
      "pinterest.ShareExtension",
      "com.facebook.Messenger.ShareExtension",
      "com.tinyspeck.chatlyio.share",
      "ph.telegra.Telegraph.Share",
      "com.google.Drive.ShareExtension",
      "com.toyopagroup.picaboo.share",
      "wefwef.YammerShare",
      "com.fogcreek.trello.trelloshare",
      "com.linkedin.LinkedIn.ShareExtension",
      "com.hammerandchisel.discord.Share",
      "com.riffsy.RiffsyKeyboard.RiffsyShareExtension",
      "com.google.hangouts.ShareExtension",
      "com.ifttt.ifttt.share",
  };
  return types;
}

// Only newlines change, each becoming "<br>"; for example "a\nb" gives "\r
// <html><body><p>a<br>b</p></body></html>".
std::string htmlMessage(const std::string& body) {
  std::string html = "\r <html><body><p>";
  for (const char c : body) {
    if (c == '\n') {
      html += "<br>";
    } else {
      html += c;
    }
  }
  return html + "</p></body></html>";
}

// Where the sheet shows as a popover (on a pad), it points at the middle of the screen, without
// an arrow.
void anchorAtScreenCentre(UIActivityViewController& sheet,
                          platform::ui::UIViewController& presenter) {
  const auto popover = sheet.popoverPresentationController();
  // Where the sheet is not a popover, there is nothing to anchor.
  if (!popover) return;
  const platform::ui::CGRect screen = platform::ui::UIScreen::main().bounds();
  // A zero-size rectangle at the screen centre; for example, bounds of 768 by 1024 give (384,
  // 512).
  popover->setSourceRect({screen.width() / 2, screen.height() / 2, 0, 0});
  popover->setSourceView(presenter.view());
  popover->setPermittedArrowDirections(platform::ui::UIPopoverPresentationController::none);
}

}  // namespace

// Serves the message and subject to the target the user picks: the manager itself, reached
// through an object the sheet can hold.
class CorvinaLogManager::ReportItemSource : public platform::share::UIActivityItemSource {
 public:
  std::string activityViewControllerPlaceholderItem(UIActivityViewController&) override {
    // A string placeholder tells the sheet the item is text before the real body is asked for.
    return subject();
  }

  std::optional<std::string> activityViewControllerItemForActivityType(
      UIActivityViewController&, const std::optional<UIActivityType>& activityType) override {
    // Read under reportMutex_, because the body is written off the main queue.
    const std::string body = CorvinaLogManager::shared().emailBodyContentSnapshot();
    // A missing activity type is treated as plain mail; only the outside mail app gets HTML.
    const UIActivityType type = activityType.value_or(std::string(activity::mail));
    return type == kOutlookActivity ? htmlMessage(body) : body;
  }

  std::string activityViewControllerSubjectForActivityType(
      UIActivityViewController&, const std::optional<UIActivityType>&) override {
    return subject();
  }

  static const std::shared_ptr<ReportItemSource>& instance() {
    // Kept for the process's life, like the manager it speaks for.
    static auto* const source = new std::shared_ptr(std::make_shared<ReportItemSource>());
    return *source;
  }

 private:
  static std::string subject() {
    const auto& details = CorvinaLogManager::shared().emailDetails;
    // A missing model gives an empty subject.
    return details ? details->subject.value_or("") : "";
  }
};

std::string CorvinaLogManager::emailBodyContentSnapshot() const {
  std::lock_guard lock(reportMutex_);
  return emailBodyContent;
}

void CorvinaLogManager::emailLogsWithActivityController(
    const std::string& body, const std::string& /*subject*/, std::shared_ptr<LogEmailModel> details,
    std::shared_ptr<platform::ui::UIViewController> controller, FinishedCallBack completion) {
  // A missing model becomes an empty one, so zipArchives can read it.
  if (!details) details = std::make_shared<LogEmailModel>();
  {
    std::lock_guard lock(reportMutex_);
    // Stored before the sheet exists, so the item source serves this report's body.
    emailBodyContent = body;
    // Clearing only drops entries from the list; files of earlier reports stay on disk.
    zipFileUrls.clear();
  }

  std::shared_ptr<UIActivityViewController> sheet;
  {
    // Another instance makes and removes archives at the same places: none may come between
    // making these and the sheet reading them.
    const auto held = lockReportArchives();
    // The sheet reads the archives when it is made, so it is built inside the lock.
    if (zipArchives(*details)) {
      std::vector<platform::share::UIActivityItem> items;
      // The archives come first as file items, then the source that serves the message text.
      for (const auto& archive : zipFileUrlsSnapshot()) items.emplace_back(archive);
      items.emplace_back(ReportItemSource::instance());
      sheet = std::make_shared<UIActivityViewController>(std::move(items));
    } else {
      // The archives made so far go with the report: they hold the user's data.
      removeArchives();
    }
  }
  if (!sheet) {
    // Runs on the calling thread, which is a background queue when reached from emailLogs.
    if (completion) completion(false, MFMailComposeResult::failed);
    return;
  }

  platform::dispatch::mainQueue().async([this, sheet, controller, completion] {
    // Configured on the main queue, just before it is shown.
    sheet->setExcludedActivityTypes(excludedActivityTypes());
    sheet->setCompletionWithItemsHandler(
        [this, completion](std::optional<UIActivityType>, bool completed,
                           std::vector<platform::share::UIActivityItem>, std::error_code error) {
          // The archives go whenever the sheet closes, before the caller is told.
          deleteZip();
          if (!completion) return;
          if (error) {
            completion(false, MFMailComposeResult::failed);
          } else {
            // A completed share counts as sent, and any other close as cancelled.
            completion(completed,
                       completed ? MFMailComposeResult::sent : MFMailComposeResult::cancelled);
          }
        });
    // Without a controller there is nothing to anchor to, and presentReportScreen then ends the
    // report.
    if (controller) anchorAtScreenCentre(*sheet, *controller);
    presentReportScreen(controller, sheet, completion);
  });
}

bool CorvinaLogManager::zipArchives(const LogEmailModel& details) {
  // The logs folder is zipped first, then renamed to the report's archive name.
  const ZipResult logs = zip(platform::AppHome::shared().documents() / logRoute);
  if (!logs) return false;
  // The returned path is listed even when the rename failed.
  appendZipFileUrl(modifyLastPathComponentWith(logsArchiveName(details), logs.url));
  for (const auto& database : details.sqlDbPaths) {
    const ZipResult archive = zipDatabase(database);
    // Stops at the first database that can't be zipped; the archives already listed are left for
    // the caller to remove.
    if (!archive) return false;
    appendZipFileUrl(archive.url);
  }
  return true;
}

}  // namespace corvina
