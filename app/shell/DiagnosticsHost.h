#pragma once

#include <memory>

#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/mail/MFMailComposeViewController.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// What differs between the screens that host the diagnostics tools.
struct DiagnosticsHostTexts {
  // Written when the report is asked for.
  const char* collectJourney;
  // Written when the report went.
  const char* sentJourney;
  // The default of the speed-test screen's send-report button.
  const char* sendReportDefault;
};

// A screen that sends the diagnostics report and shows Corvina's speed-test screen (home, the
// settings, the help screen): the report mail with its loader and result, the framework's
// settings before each speed test, and the speed-test screen taken away again when a report
// sent from it ends. Main queue only.
class DiagnosticsHost : public corvina::UserLogDelegate {
 public:
  // True while a speed-test screen shown from here may still be on a navigation stack.
  bool isBackRequired = false;
  // The speed-test screen shown last.
  std::weak_ptr<platform::ui::UIViewController> diagnosticsViewController;

  // Offline only the journey line; else the logs and store files go to the mail composer.
  void sendDiagnosticsEmail();
  // How the mail ended: the speed-test screen goes at once, the loader and the pop-up 1 s later.
  void handleDiagnosticsEmailResult(platform::mail::MFMailComposeResult result);
  // Asks Corvina for its speed-test screen; it comes to configureSpeedTest.
  void launchSpeedTest();
  // Makes this host Corvina's delegate, fills Corvina's settings and shows the screen.
  void configureSpeedTest(std::shared_ptr<platform::ui::UIViewController> speedTest);

  void sendReportEmail() override { sendDiagnosticsEmail(); }

 protected:
  explicit DiagnosticsHost(DiagnosticsHostTexts texts) : texts_(texts) {}
  // The host screen itself.
  virtual std::shared_ptr<platform::ui::UIViewController> diagnosticsHostScreen() = 0;
  virtual void showSpeedTest(std::shared_ptr<platform::ui::UIViewController> speedTest) = 0;
  // Takes the speed-test screen off its stack once a report sent from it has ended.
  virtual void removeSpeedTest() = 0;

 private:
  DiagnosticsHostTexts texts_;
};

}  // namespace tallowmere
