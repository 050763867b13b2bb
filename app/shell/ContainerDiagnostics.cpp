/*
 * Gathers what the diagnostics flow needs: texts, location, server URL and date format for the
 * speed-test framework's shared configuration, and a mail model describing the app, the user and
 * the store files. emailDiagnosticsReport copies the stores to a temporary folder and hands the
 * model to the framework's log mailer. It deletes the copies when the composer finishes.
 * showDiagnosticsMailResult then turns the composer's result into a pop-up and a journey line. The
 * container's hooks at the end push the speed-test screen onto the dashboard navigation and pop it
 * again.
 */
#include "app/shell/ContainerDiagnostics.h"

#include <algorithm>
#include <memory>

#include "app/core/AppManager.h"
#include "app/core/LocationManager.h"
#include "app/core/LogManager.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/ReportStoreCopies.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/CLLocationManager.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {

namespace ui = platform::ui;
using platform::mail::MFMailComposeResult;

namespace {

// One speed-test text: the framework's key, the key looked up in the localized store, and the text
// used when the store has none.
struct SpeedTestText {
  const char* key;
  const char* lookUpKey;
  const char* defaultText;
};

// The lookup key differs from the framework key only for the two no-internet texts.
constexpr SpeedTestText kSpeedTestTexts[] = {
    {"DownloadMbps", "DownloadMbps", "Download Mbps"},
    {"UploadMbps", "UploadMbps", "Upload Mbps"},
    {"Download", "Download", "Download"},
    {"Upload", "Upload", "Upload"},
    {"Server", "Server", "Server"},
    {"Location", "Location", "Location"},
    {"Carrier", "Carrier", "Carrier"},
    {"Mbps", "Mbps", "Mbps"},
    {"GatheringDiagnosticInformation", "GatheringDiagnosticInformation",
     "Gathering diagnostic information..."},
    {"SendReportToBrantwell", "SendReportToBrantwell", kSendReportDefault},
    {"ReadyToCollectDiagnosticInformation", "ReadyToCollectDiagnosticInformation",
     "Ready to collect diagnostic information..."},
    {"TestAgain", "TestAgain", "TEST AGAIN"},
    {"CancelTest", "CancelTest", "CANCEL TEST"},
    {"GO", "GO", "GO"},
    {"NoInternetTitle", "ATNoInternet", "No Internet"},
    {"NoInternetMessage", "AMNoInternet",
     "You appear to be offline. Please connect to the internet and try again or please make sure "
     "that your app is in online mode."},
    {"OK", "OK", "Ok"},
    {"serverNetworkTestFailedAlert", "serverNetworkTestFailedAlert",
     "Something went wrong, while testing network connection. Please try again"},
    {"TestNetworkSpeedNavTitle", "TestNetworkSpeedNavTitle", "Test Network Speed"},
    {"LoadingTitle", "LoadingTitle", "Processing...."},
    {"NetworkTestFailed", "NetworkTestFailed", "Failed"},
};

// The value of the first configuration row with that key, when it has one.
std::optional<std::string> configurationValue(const std::string& key) {
  // Only the first matching row counts. A first row without a value yields nothing, even when a
  // later row has one.
  const auto entries = AppManager::configurationEntries(AppManager::storedConfiguration(), key);
  if (entries.empty()) return std::nullopt;
  return entries.front().value;
}

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

}  // namespace

bool locationAllowed() {
  using platform::location::CLAuthorizationStatus;
  using platform::location::CLLocationManager;
  const auto status = CLLocationManager::authorizationStatus();
  return CLLocationManager::locationServicesEnabled() &&
         (status == CLAuthorizationStatus::authorizedAlways ||
          status == CLAuthorizationStatus::authorizedWhenInUse);
}

std::map<std::string, std::string> speedTestTexts(std::string_view sendReportDefault) {
  std::map<std::string, std::string> texts;
  auto& store = CoreDataManager::shared();
  for (const auto& text : kSpeedTestTexts) {
    // Only the send-report entry takes its default from the caller, so each host keeps its own
    // button text.
    const bool sendReport = std::string_view(text.key) == "SendReportToBrantwell";
    texts[text.key] =
        store.localizedText(text.lookUpKey, sendReport ? sendReportDefault : text.defaultText);
  }
  return texts;
}

void configureSpeedTest(std::string_view sendReportDefault) {
  auto& configuration = corvina::CorvinaConfiguration::sharedInstance();
  // The permission sets the framework flag and also decides whether a place is looked up at all.
  configuration.isLocationPermissionEnabled = locationAllowed();
  configuration.localizationDetails = speedTestTexts(sendReportDefault);
  if (configuration.isLocationPermissionEnabled) {
    // The place comes later, once the last known position is looked up; without one it never
    // comes and the earlier place stays.
    LocationManager::shared().getAddress(std::nullopt, [](const LocationManager::Address& parts) {
      // Missing parts get fixed fallbacks: a single space for the city and "N/A" for the country.
      const auto part = [&](const char* key, const char* missing) {
        const auto found = parts.find(key);
        return found != parts.end() ? found->second : std::string(missing);
      };
      std::map<std::string, std::string> address{{"City", part("city", " ")},
                                                 {"Country", part("country", "N/A")}};
      // The result is moved into a main-queue block, so the shared configuration is written there
      // and not on the callback's thread.
      platform::dispatch::mainQueue().async([address = std::move(address)] {
        corvina::CorvinaConfiguration::sharedInstance().addressDetails = address;
      });
    });
  } else {
    // Without permission the place is blanked to empty strings, not "N/A".
    configuration.addressDetails = {{"City", ""}, {"Country", ""}};
  }
  // The VarnholtAPI value from the first configuration row, or the built-in test address when that
  // row holds none.
  configuration.testNetworkUrl =
      configurationValue("VarnholtAPI").value_or(kDefaultConnectionTestUrl);
  configuration.productName = "tallowmere";
  configuration.serverDateFormat = "yyyy-MM-dd'T'HH:mm:ss.SSSSSSS'Z'";
}

std::vector<std::filesystem::path> storeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // The error_code constructor reports a missing or unreadable folder without throwing; that case
  // is logged and an empty list comes back.
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    platform::console::print("Error while enumerating files " + folder.string() + ": " +
                             error.message());
    return files;
  }
  for (const auto& entry : entries) {
    // Only direct children count, and only with the exact lower-case extension: subfolders aren't
    // walked and "a.SQLITE" is skipped.
    if (entry.path().extension() == ".sqlite") files.push_back(entry.path());
  }
  return files;
}

corvina::LogEmailModel diagnosticsEmailModel() {
  auto& manager = AppManager::shared();
  const auto& defaults = platform::UserDefaults::standard();
  // The signed-in state gates every user field: when signed out, the name and id fall back and the
  // company and service centre come from the settings.
  const bool signedIn = manager.isUserSignedIn(false);
  const auto user = manager.loadSavedUser();
  const auto bundle = [](const char* key) {
    return platform::Bundle::main().infoValue(key).value_or("N/A");
  };
  // A signed-in user's own value wins. Otherwise, or when the user's field is empty, the stored
  // setting is used, and "N/A" when that is missing too.
  const auto fromUserOrDefaults = [&](const std::optional<std::string>& field, const char* key) {
    if (signedIn && field) return *field;
    return defaults.string(key).value_or("N/A");
  };
  corvina::LogEmailModel model;
  // Example: with user "kim" signed in and ADEnvironment "qa", the subject begins "kim - " and
  // ends " - QA". Signed out, it begins with " - ".
  model.subject = (signedIn ? user.userName.value_or("") : "") +
                  " - Tallowmere+ iOS Diagnostics Report - " +
                  platform::text::uppercased(defaults.string("ADEnvironment").value_or(""));
  model.buildNumber = bundle("CFBundleVersion");
  model.versionNumber = bundle("CFBundleShortVersionString");
  // The id is "0" unless a signed-in user has a saved id.
  model.userId = signedIn && user.userId ? std::to_string(*user.userId) : "0";
  model.userName = signedIn ? user.userName.value_or("N/A") : "N/A";
  model.company = fromUserOrDefaults(user.defaultCompany, "DefaultCompany");
  model.serviceCenter = fromUserOrDefaults(user.defaultServCenter, "DefaultServiceCenter");
  model.serviceUrl = serviceUrl();
  // The two fixed mailboxes always come first. A relay value that is empty adds no third
  // recipient.
  std::vector<std::string> recipients{kSupportMailbox, kQualityMailbox};
  // The server's relay address only when the configuration names one.
  if (auto relay = configurationValue("SMTPAuthUser"); relay && !relay->empty()) {
    recipients.push_back(std::move(*relay));
  }
  model.emailList = std::move(recipients);
  model.appName = "Tallowmere+";
  // Without an application-support folder the model carries no store paths; both counts are then
  // zero, so the report still goes out.
  if (auto folder = manager.applicationSupportDirectory()) model.sqlDbPaths = storeFiles(*folder);
  return model;
}

void emailDiagnosticsReport(const std::shared_ptr<ui::UIViewController>& host,
                            DiagnosticsMailFinished finished) {
  // emailLogs takes the model by shared pointer.
  auto model = std::make_shared<corvina::LogEmailModel>(diagnosticsEmailModel());
  // The mail carries copies of the stores without their secrets.
  const auto copies = platform::AppHome::shared().tmp() / platform::makeUUIDString();
  const auto stores = model->sqlDbPaths;
  model->sqlDbPaths = reportStoreCopies(stores, copies);
  // The callbacks hold the host weakly: if it is gone by then, finished is not called.
  std::weak_ptr<ui::UIViewController> weak = host;
  // Example: three stores but only two copies is a mismatch, so the partial folder is removed and
  // finished gets failed.
  if (model->sqlDbPaths.size() != stores.size()) {
    // A store the report can't carry fails it: no report goes out with a store missing.
    std::error_code ignored;
    std::filesystem::remove_all(copies, ignored);
    journey("Diagnostics report failed: a store could not be copied");
    platform::dispatch::mainQueue().async([weak, finished = std::move(finished)] {
      if (weak.lock()) finished(MFMailComposeResult::failed);
    });
    return;
  }
  // The loader goes on before the composer opens; showDiagnosticsMailResult takes it off.
  showLoader(*host, true);
  corvina::CorvinaLogManager::shared().emailLogs(
      host, model, true,
      [weak, copies, finished = std::move(finished)](bool, MFMailComposeResult result) {
        std::error_code ignored;
        std::filesystem::remove_all(copies, ignored);
        platform::dispatch::mainQueue().async([weak, finished, result] {
          if (weak.lock()) finished(result);
        });
      });
}

void showDiagnosticsMailResult(const std::shared_ptr<ui::UIViewController>& host,
                               MFMailComposeResult result, const std::string& sentJourney) {
  // For a null host only the loader step is skipped.
  if (host) showLoader(*host, false);
  auto& texts = CoreDataManager::shared();
  const auto failureMessage = texts.localizedText(
      "ComposeEmailErrorMessage", "Error occured when trying to compose this email.");
  // Each handled case returns. A result outside these four falls through to the generic failure
  // below, with its own journey line.
  switch (result) {
    case MFMailComposeResult::cancelled:
      journey("Diagnostics email cancelled");
      return;
    case MFMailComposeResult::saved:
      // A saved draft is reported through the validation pop-up, with a completion that does
      // nothing.
      showValidationErrorPopup(
          host, texts.localizedText("DiagnosisIsSavedAsADraft", "Diagnostics is saved as a draft"),
          [](std::optional<bool>) {});
      journey("Diagnostics is saved as a draft");
      return;
    case MFMailComposeResult::sent:
      showSubmitSuccessPopup(
          host, texts.localizedText("Success", "Success"),
          texts.localizedText("DiagnosisSentSuccessfully", "Diagnostics sent successfully"));
      journey(sentJourney);
      return;
    case MFMailComposeResult::failed:
      showSubmitFailurePopup(host, texts.localizedText("Error", "Error"), failureMessage,
                             [](std::optional<bool>) {});
      journey("Failed: Error occured when trying to compose this email.");
      return;
  }
  showSubmitFailurePopup(host, texts.localizedText("Error", "Error"), failureMessage,
                         [](std::optional<bool>) {});
  journey("Default: Error occured when trying to compose this email.");
}

// --- The container's side ---

ContainerViewController::ContainerViewController()
    : DiagnosticsHost({"Collect Diagnosis Selected", "Diagnostic sent successfully",
                       kSendReportDefaultLowerB}) {}

// The container serves as its own diagnostics host screen.
std::shared_ptr<ui::UIViewController> ContainerViewController::diagnosticsHostScreen() {
  return sharedController();
}

// Marks that the speed-test screen needs a back button and pushes it through show. Only a weak
// hold on it is kept, so removeSpeedTest can reach it while it lives.
void ContainerViewController::showSpeedTest(std::shared_ptr<ui::UIViewController> speedTest) {
  isBackRequired = true;
  show(speedTest);
  diagnosticsViewController = speedTest;
}

void ContainerViewController::removeSpeedTest() {
  // Pops the navigation the speed-test screen sits in, if that screen still lives. The dashboard
  // bar is then re-hidden when forms are active.
  if (auto screen = diagnosticsViewController.lock()) {
    if (auto navigation = screen->navigationController()) navigation->popViewController(true);
  }
  hideDashboardBarWhileFormsActive();
}

void ContainerViewController::hideDashboardBarWhileFormsActive() {
  // The bar is hidden only while the forms flag is set; otherwise its state is left as it is.
  if (!AppManager::shared().isQuillmoorActive) return;
  if (auto navigation = dashboardNavigation()) navigation->setNavigationBarHidden(true);
}

// Going back applies the same rule as removing the speed test.
void ContainerViewController::didSelectBack() { hideDashboardBarWhileFormsActive(); }

}  // namespace tallowmere
