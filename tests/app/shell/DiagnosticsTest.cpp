/*
 * Exercises the diagnostics side of the shell on top of the home fixture. It covers the speed-test
 * configuration built from stored configuration rows and the device location state, the
 * diagnostics email model and its recipients, and which store files go into a report. It also
 * covers the delayed pop-ups after each mail result, and the whole report path from the menu
 * through the speed test to the mail outbox. The speed-test configuration and the location manager
 * are shared singletons, so the location test clears the shared location when it is done.
 * Asynchronous work is awaited with waitFor or settle before the screen is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/LocationManager.h"
#include "app/shell/ContainerDiagnostics.h"
#include "app/shell/ContainerViewController.h"
#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "platform/location/DeviceLocationState.h"
#include "platform/mail/MFMailComposeViewController.h"
#include "platform/ui/UIButton.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace fs = std::filesystem;
namespace uitest = platform::ui::testing;
using platform::mail::MFMailComposeResult;
using platform::mail::MFMailComposeViewController;

using DiagnosticsTest = tests::HomeTest;

// Stored configuration rows feed configureSpeedTest. The shared configuration is held by
// reference, so the second call's result shows through the same binding without fetching the
// instance again.
TEST_F(DiagnosticsTest, TheSpeedTestGetsItsTwentyOneTextsAndSettings) {
  storeConfiguration(
      {{"VarnholtAPI", "https://api.example.test/VarnholtAPI/api/Connection/Test", ""}});
  tallowmere::configureSpeedTest();
  const auto& configuration = corvina::CorvinaConfiguration::sharedInstance();
  EXPECT_EQ(configuration.localizationDetails.size(), 21u);
  EXPECT_EQ(configuration.localizationDetails.at("NoInternetTitle"), "No Internet");
  EXPECT_EQ(configuration.localizationDetails.at("OK"), "Ok");
  EXPECT_EQ(configuration.localizationDetails.at("LoadingTitle"), "Processing....");
  EXPECT_EQ(configuration.testNetworkUrl,
            "https://api.example.test/VarnholtAPI/api/Connection/Test");
  EXPECT_EQ(configuration.productName, "tallowmere");
  EXPECT_EQ(configuration.serverDateFormat, "yyyy-MM-dd'T'HH:mm:ss.SSSSSSS'Z'");
  // City must already exist in the address map, since at() would throw otherwise, and here it is
  // empty.
  EXPECT_EQ(configuration.addressDetails.at("City"), "");
  // An empty row list removes the connection-test row, so the second configure falls back to the
  // built-in default URL instead of keeping the earlier one.
  storeConfiguration({});
  tallowmere::configureSpeedTest();
  EXPECT_EQ(configuration.testNetworkUrl, tallowmere::kDefaultConnectionTestUrl);
}

// Each case writes a device location state and calls configureSpeedTest. The permission flag must
// then match the case, and City and Country must eventually be overwritten with the case's values.
TEST_F(DiagnosticsTest, TheSpeedTestLearnsThePlaceWhenLocationIsAllowed) {
  using platform::location::CLAuthorizationStatus;
  using platform::location::CLLocation;
  using platform::location::CLPlacemark;
  const CLLocation here{{12.9716, 77.5946}, 30, {}};
  CLPlacemark bengaluru;
  bengaluru.location = here;
  bengaluru.locality = "Bengaluru";
  bengaluru.country = "India";
  // A placemark with a location but no locality or country. The second case expects City to come
  // out as a single space and Country as N/A.
  CLPlacemark nameless;
  nameless.location = here;
  struct Case {
    const char* name;
    bool servicesEnabled;
    CLAuthorizationStatus authorization;
    std::vector<CLPlacemark> places;
    bool enabled;
    std::string city, country;
  };
  // The denied and services-off cases both have a named placemark available, yet they must leave
  // the permission off and both address fields blank.
  const Case cases[] = {
      {"when in use",
       true,
       CLAuthorizationStatus::authorizedWhenInUse,
       {bengaluru},
       true,
       "Bengaluru",
       "India"},
      {"always, a place without names",
       true,
       CLAuthorizationStatus::authorizedAlways,
       {nameless},
       true,
       " ",
       "N/A"},
      {"denied", true, CLAuthorizationStatus::denied, {bengaluru}, false, "", ""},
      {"services off",
       false,
       CLAuthorizationStatus::authorizedWhenInUse,
       {bengaluru},
       false,
       "",
       ""},
  };
  auto& configuration = corvina::CorvinaConfiguration::sharedInstance();
  // The shared location manager gets a position before the cases run, and it is cleared at the end
  // so later tests do not inherit it.
  tallowmere::LocationManager::shared().location.set(here);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::location::DeviceLocationState state;
    state.servicesEnabled = c.servicesEnabled;
    state.authorization = c.authorization;
    state.location = here;
    state.placemarks = c.places;
    // The state must be persisted before configureSpeedTest runs; if saving fails, the case stops
    // rather than checking against an earlier state.
    ASSERT_TRUE(state.save());
    // Both fields are seeded with a sentinel so the wait below can tell that this case's address
    // update has landed, instead of reading the previous case's values.
    configuration.addressDetails = {{"City", "earlier"}, {"Country", "earlier"}};

    tallowmere::configureSpeedTest();
    EXPECT_EQ(configuration.isLocationPermissionEnabled, c.enabled);
    // The address is filled in asynchronously, so the check waits until City differs from the
    // sentinel.
    ASSERT_TRUE(waitFor([&] { return configuration.addressDetails.at("City") != "earlier"; }));
    EXPECT_EQ(configuration.addressDetails.at("City"), c.city);
    EXPECT_EQ(configuration.addressDetails.at("Country"), c.country);
  }
  tallowmere::LocationManager::shared().location.set(std::nullopt);
}

// The subject is the signed-in user name, then a fixed title, then the environment upper-cased
// ("qa" becomes "QA"). Before sign-in the name part is empty, so the subject starts with a space.
TEST_F(DiagnosticsTest, TheReportNamesTheUserOrSaysNA) {
  defaults.setString("ADEnvironment", "qa");
  defaults.setString("DefaultCompany", "99");
  storeConfiguration({{"SMTPAuthUser", "relay@example.test", ""}});
  auto anonymous = tallowmere::diagnosticsEmailModel();
  EXPECT_EQ(anonymous.subject, " - Tallowmere+ iOS Diagnostics Report - QA");
  // With no user signed in, the id falls back to 0 and the name and service center to N/A, while
  // the company is taken from the DefaultCompany default.
  EXPECT_EQ(anonymous.userId, "0");
  EXPECT_EQ(anonymous.userName, "N/A");
  EXPECT_EQ(anonymous.company, "99");
  EXPECT_EQ(anonymous.serviceCenter, "N/A");
  EXPECT_EQ(anonymous.appName, "Tallowmere+");
  // The recipient list is optional. With a non-empty SMTPAuthUser, the relay address is appended
  // after the two fixed mailboxes.
  ASSERT_TRUE(anonymous.emailList);
  EXPECT_EQ(*anonymous.emailList,
            (std::vector<std::string>{tallowmere::kSupportMailbox, tallowmere::kQualityMailbox,
                                      "relay@example.test"}));
  // A missing SMTPAuthUser row and a row with an empty value must both leave only the two fixed
  // mailboxes.
  for (const auto& rows :
       std::vector<std::vector<ConfigurationRow>>{{}, {{"SMTPAuthUser", "", ""}}}) {
    storeConfiguration(rows);
    EXPECT_EQ(tallowmere::diagnosticsEmailModel().emailList,
              (std::vector<std::string>{tallowmere::kSupportMailbox, tallowmere::kQualityMailbox}))
        << "no relay address, no third recipient";
  }
  // The relay row is restored so the signed-in model is built from the same configuration as the
  // anonymous one.
  storeConfiguration({{"SMTPAuthUser", "relay@example.test", ""}});

  // showHome signs in through the fixture, and the model then picks up that user's id and name.
  showHome();
  auto signedIn = tallowmere::diagnosticsEmailModel();
  EXPECT_EQ(signedIn.subject, "demo.tech - Tallowmere+ iOS Diagnostics Report - QA");
  EXPECT_EQ(signedIn.userId, "7");
  EXPECT_EQ(signedIn.userName, "demo.tech");
}

// Only the base store file is returned: its -wal and -shm companions and unrelated files are
// skipped. A folder that does not exist yields an empty list.
TEST_F(DiagnosticsTest, OnlyTheStoreFilesThemselvesAreAttached) {
  const fs::path folder = home.path() / "support";
  fs::create_directories(folder);
  for (const char* name :
       {"Tallowmere.sqlite", "Tallowmere.sqlite-wal", "Tallowmere.sqlite-shm", "notes.txt"}) {
    std::ofstream(folder / name) << "x";
  }
  EXPECT_EQ(tallowmere::storeFiles(folder), std::vector<fs::path>{folder / "Tallowmere.sqlite"});
  EXPECT_TRUE(tallowmere::storeFiles(folder / "missing").empty());
}

// Each mail result records a journey line. Every result except cancelled also shows a pop-up about
// one second later: it is absent after 0.9 s and present after 1.2 s.
TEST_F(DiagnosticsTest, MailResultsShowTheirPopUpsOneSecondLater) {
  showHome();
  struct Case {
    MFMailComposeResult result;
    const char* shown;
    const char* journey;
  } cases[] = {
      {MFMailComposeResult::cancelled, nullptr, "Diagnostics email cancelled"},
      {MFMailComposeResult::saved, "Diagnostics is saved as a draft",
       "Diagnostics is saved as a draft"},
      {MFMailComposeResult::sent, "Diagnostics sent successfully", "Diagnostic sent successfully"},
      {MFMailComposeResult::failed, "Error occured when trying to compose this email.",
       "Failed: Error occured when trying to compose this email."},
  };
  for (const auto& c : cases) {
    showHome();
    // The result is handed straight to the container, so no compose screen is involved;
    // uitest::advance moves the test UI time forward.
    container()->handleDiagnosticsEmailResult(c.result);
    uitest::advance(0.9);
    if (c.shown) {
      EXPECT_FALSE(uitest::findByText(c.shown)) << c.journey;
    }
    uitest::advance(0.3);
    if (c.shown) {
      EXPECT_TRUE(uitest::findByText(c.shown)) << c.journey;
    }
    // The journey line need not match the pop-up text: the sent case logs a different wording and
    // the failed case adds a prefix.
    EXPECT_EQ(tests::journeyTexts().back(), c.journey);
    // The manager's pop-up flag is reset between cases, so each result starts from the same state.
    manager.customPopupDisplayed = false;
  }
}

// Menu item type 7 opens the network speed screen, and the finished run reveals the report button.
// Sending from the compose screen must leave a message in the outbox and pop the speed test off
// the stack.
TEST_F(DiagnosticsTest, AReportFromTheSpeedTestLandsInTheOutbox) {
  showHome();
  container()->didSelectMenuItem([] {
    tallowmere::MenuItem item;
    item.type = "7";
    return item;
  }());
  settle();
  auto speedTest = std::dynamic_pointer_cast<corvina::NetworkSpeedViewController>(top());
  ASSERT_TRUE(speedTest);
  EXPECT_EQ(speedTest->title(), "Test Network Speed");
  // The container must be the log delegate while the speed test is open.
  EXPECT_EQ(corvina::CorvinaManager::sharedInstance().userLogDelegate(), container());
  // The run ends (its server port is closed) and the results offer the report.
  ASSERT_TRUE(waitFor([&] { return !speedTest->viewSpeedTest->isHidden(); }));
  ASSERT_TRUE(uitest::tap(speedTest->buttonSendReport));
  // The compose screen appears asynchronously, so the test waits for it to be on top before
  // tapping its Send button.
  ASSERT_TRUE(waitFor([] {
    return std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()) != nullptr;
  }));
  ASSERT_TRUE(uitest::tap(uitest::findByText("Send")));
  ASSERT_TRUE(waitFor(
      [] { return !std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()); }));
  settle();
  EXPECT_TRUE(uitest::findByText("Diagnostics sent successfully"));
  EXPECT_FALSE(fs::is_empty(MFMailComposeViewController::outboxFolder()));
  // The speed test went back off the stack when the mail closed.
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
}

// The extra .sqlite file holds text that is not a database. The report is then not composed at
// all: the failure pop-up shows and nothing reaches the outbox.
TEST_F(DiagnosticsTest, AStoreThatCantBeCopiedFailsTheReportRatherThanGoWithoutIt) {
  showHome();
  std::ofstream(*manager.applicationSupportDirectory() / "Extra.sqlite") << "no database";
  container()->didSelectMenuItem([] {
    tallowmere::MenuItem item;
    item.type = "7";
    return item;
  }());
  settle();
  auto speedTest = std::dynamic_pointer_cast<corvina::NetworkSpeedViewController>(top());
  ASSERT_TRUE(speedTest);
  ASSERT_TRUE(waitFor([&] { return !speedTest->viewSpeedTest->isHidden(); }));
  ASSERT_TRUE(uitest::tap(speedTest->buttonSendReport));
  settle();
  EXPECT_FALSE(std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()))
      << "no mail is composed";
  EXPECT_FALSE(uitest::findByText("Diagnostics sent successfully"));
  EXPECT_TRUE(uitest::findByText("Error occured when trying to compose this email."))
      << uitest::dump();
  // The outbox may not exist when nothing was sent, so a missing folder and an empty folder both
  // pass.
  EXPECT_TRUE(!fs::exists(MFMailComposeViewController::outboxFolder()) ||
              fs::is_empty(MFMailComposeViewController::outboxFolder()));
}

// Offline, the send action only records the journey line. Neither the view with this tag nor a
// compose screen appears.
TEST_F(DiagnosticsTest, OfflineTheSendButtonOnlyWritesTheJourneyLine) {
  showHome();
  setOffline(true);
  container()->sendReportEmail();
  settle();
  EXPECT_EQ(tests::journeyTexts().back(), "Collect Diagnosis Selected");
  EXPECT_FALSE(uitest::findByTag(789456123));
  EXPECT_FALSE(std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()));
}

}  // namespace
