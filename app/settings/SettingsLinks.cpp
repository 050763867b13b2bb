// Where the settings screen leads: the maker's contact and privacy pages, and Corvina's speed
// test with the diagnostics report.
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/SettingsSupport.h"
#include "app/settings/SettingsViewController.h"
#include "app/settings/WebViewController.h"
#include "app/shell/ContainerDiagnostics.h"
#include "corvina/LogUtility/LogTracerManager.h"
#include "platform/net/RequestURL.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;

namespace {

// What one page link writes and opens.
struct PageLink {
  const char* method;
  int line;
  const char* cause;
  const char* event;
  const char* titleKey;
  const char* titleDefault;
  const char* url;
  // The configuration row that may name the page instead.
  const char* configurationKey;
};

// Contact link: its cause is both the trace text and the journey line, and the "ContactUsPageUrl"
// row in the stored configuration can replace the built-in contactUsURL.
constexpr PageLink kContactUs{"contactUsButtonTapped(_:)",
                              831,
                              "Contact Us Button Tapped on Settings Screen",
                              "ContactUsClick",
                              "ContactUs",
                              "Contact Us",
                              SettingsViewController::contactUsURL,
                              "ContactUsPageUrl"};
// Privacy link, built the same way; "PrivacyPolicyPageUrl" can replace the built-in
// privacyPolicyURL.
constexpr PageLink kPrivacyPolicy{"privacyPolicyButtonTapped(_:)",
                                  847,
                                  "Privacy Policy Button Tapped on Settings Screen",
                                  "PrivacyPolicyClick",
                                  "PrivacyPolicy",
                                  "Privacy Policy",
                                  SettingsViewController::privacyPolicyURL,
                                  "PrivacyPolicyPageUrl"};

// The page of the server's configuration when it names one that keeps the visit private (https,
// or plain http on this machine), else the maker's own.
std::string pageAddress(const PageLink& link) {
  // Only the first entry returned for the link's row is looked at; any later entries are ignored.
  const auto entries =
      AppManager::configurationEntries(AppManager::storedConfiguration(), link.configurationKey);
  // An empty list, an entry without a value, or a value that fails isPrivateURL all fall back to
  // link.url, so the method always returns some address.
  if (!entries.empty() && entries.front().value &&
      platform::net::isPrivateURL(*entries.front().value)) {
    return *entries.front().value;
  }
  return link.url;
}

// The trace, the journey line and the analytics event are written before openPage, so they are
// recorded even when openPage returns early without showing anything.
void follow(SettingsViewController& screen, const PageLink& link) {
  // Info-level UI trace with the screen's class name, the link's method, line and cause, the
  // shared AppManager's module code and an empty payload; the completion ignores its result.
  corvina::LogTracerManager::traceInfo(corvina::LOG_TRACE_TYPE::UI, std::string(screen.className()),
                                       link.method, corvina::SEVERITY_TYPE::LOW, link.line,
                                       std::string(), "", AppManager::shared().TallowmereModuleCode,
                                       corvina::ERROR_MESSAGE::INFO, link.cause,
                                       std::any(std::string()), [](bool) {});
  journey(link.cause);
  AnalyticsService::shared().logEvent(link.event, "Settings");
  // The title comes from the localized texts, with the link's English default as the fallback.
  screen.openPage(localized(link.titleKey, link.titleDefault), pageAddress(link));
}

}  // namespace

void SettingsViewController::contactUsButtonTapped(ui::UIButton&) { follow(*this, kContactUs); }

void SettingsViewController::privacyPolicyButtonTapped(ui::UIButton&) {
  follow(*this, kPrivacyPolicy);
}

// Nothing is shown when the screen has no navigation controller or the instantiated controller is
// not a WebViewController. Title and address are set before the push, and the navigation bar is
// unhidden so the page has a back control.
void SettingsViewController::openPage(const std::string& title, const std::string& url) {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto page = std::dynamic_pointer_cast<WebViewController>(WebViewController::instantiate());
  if (!page) return;
  page->pageTitle = title;
  page->urlString = url;
  navigation->setNavigationBarHidden(false);
  navigation->pushViewController(page, true);
}

SettingsViewController::SettingsViewController()
    : DiagnosticsHost({"Collect Diagnosis Selected", "Diagnostic sent successfully",
                       kSendReportDefaultLowerB}) {}

// In offline mode the tap does nothing: no speed test and no journey line.
void SettingsViewController::rightBtnClick() {
  if (AppManager::shared().isOfflineMode()) return;
  launchSpeedTest();
  journey("Settings - Collect Logs Selected");
}

std::shared_ptr<ui::UIViewController> SettingsViewController::diagnosticsHostScreen() {
  return sharedScreen();
}

// The speed test is pushed when a navigation controller exists, but it is recorded either way.
// diagnosticsViewController holds it only weakly, so removeSpeedTest can reach it while it is
// alive.
void SettingsViewController::showSpeedTest(std::shared_ptr<ui::UIViewController> speedTest) {
  isBackRequired = true;
  if (auto navigation = navigationController()) navigation->pushViewController(speedTest, true);
  diagnosticsViewController = speedTest;
}

// The pop goes through the speed test's own navigation controller. Nothing happens if the speed
// test has been released or is not in a navigation stack.
void SettingsViewController::removeSpeedTest() {
  const auto speedTest = diagnosticsViewController.lock();
  if (!speedTest) return;
  if (auto navigation = speedTest->navigationController()) navigation->popViewController(true);
}

}  // namespace tallowmere
