#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "app/core/DefaultsKeys.h"
#include "app/settings/SettingsViewController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/LoadingUIButton.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/shell/SettingsFixture.h"
#include "tests/support/DeviceChoice.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
namespace uitest = platform::ui::testing;
using ::testing::Contains;
using ::testing::Not;
using json = nlohmann::json;

constexpr const char* kTestPath = "User/TestConnection";

// A port of this machine that nothing listens on.
int closedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(socket);
  return ntohs(address.sin_port);
}

class SettingsConnectionTest : public SettingsTest {
 protected:
  // The demo server's address as this machine's name: the same server, a changed entry.
  std::string otherSpellingOfServer() {
    auto url = demo.server().baseURL();
    url.replace(url.find("127.0.0.1"), 9, "localhost");
    return url;
  }
  std::size_t tests() { return demo.server().requestsTo(kTestPath).size(); }
  void tapTest() {
    tapButton(settings->buttonTestConnection.get());
    settleAnswer();
  }
  void tapSave() {
    tapButton(settings->saveButton.get());
    settleAnswer();
  }
  // Until the test's answer is handled: its button shows its title again.
  void settleAnswer() {
    EXPECT_TRUE(waitFor([this] { return !settings->isTestingConnection(); }));
    settle();
  }
};

TEST_F(SettingsConnectionTest, FromSignInTheReducedScreenLeavesOutWhatNeedsAUser) {
  ASSERT_TRUE(openSettings(true));
  EXPECT_TRUE(settings->languageView->isHidden());
  EXPECT_EQ(settings->languageViewHeightConstraint->constant(), 0);
  EXPECT_EQ(settings->labelExportImages->text().value_or(""), "");
  EXPECT_EQ(settings->switchExportImagesHeight->constant(), 0);
  EXPECT_EQ(settings->labelOfflineMode->text().value_or(""), "");
  EXPECT_EQ(settings->switchOfflineHeightLayoutConstraint->constant(), 0);
  EXPECT_EQ(settings->offlineModeMessageContainerHeightLayoutConstraint->constant(), 0);
  EXPECT_TRUE(settings->resetButton->isHidden());
  EXPECT_EQ(settings->savebuttonTopLayoutConstraint->constant(), 100);
  // Both rows whatever the (absent) roles.
  EXPECT_FALSE(settings->notificationStackView->isHidden());
  EXPECT_FALSE(settings->locationStackView->isHidden());
  EXPECT_THAT(barIcons(*settings), Contains("troubleshoot_icon"));
  EXPECT_THAT(barIcons(*settings), Not(Contains("hamburger_icon")));
  EXPECT_EQ(settings->textFieldServiceURL->text(), demo.server().baseURL());
  EXPECT_EQ(settings->textFieldTenantCode->text(), DemoDevServer::tenantCode());
}

TEST_F(SettingsConnectionTest, TheReducedScreenKeepsSaveCloseBelowItsLastRow) {
  for (const char* name : {"phone", "pad"}) {
    SCOPED_TRACE(name);
    DeviceChoice device(name);
    ASSERT_TRUE(openSettings(true));
    window->layoutIfNeeded();
    const auto& last = *settings->locationStackView;
    const auto& save = *settings->saveButton;
    const auto gap = save.convert(save.bounds(), nullptr).minY() -
                     last.convert(last.bounds(), nullptr).maxY();
    EXPECT_GE(gap, 16);
    EXPECT_LE(gap, 32) << "an empty band above SAVE";
  }
}

TEST_F(SettingsConnectionTest, ForASignedInUserTheMenuAndTheRowsOfItsRoles) {
  storeSignedInUser(1001, "jmorgan", std::nullopt);
  ASSERT_TRUE(openSettings(false));
  EXPECT_FALSE(settings->languageView->isHidden());
  EXPECT_FALSE(settings->resetButton->isHidden());
  EXPECT_EQ(settings->labelOfflineMode->text(), "Offline Mode");
  // No role rows stored: neither role grants its row.
  EXPECT_TRUE(settings->notificationStackView->isHidden());
  EXPECT_TRUE(settings->locationStackView->isHidden());
  EXPECT_THAT(barIcons(*settings), Contains("hamburger_icon"));
  EXPECT_THAT(barIcons(*settings), Not(Contains("troubleshoot_icon")));
}

TEST_F(SettingsConnectionTest, WithoutStoredURLTheAppWideOneShows) {
  defaults.remove(keys::ServiceUrl);
  tallowmere::setServiceUrl("https://connect.example.com/api/");
  ASSERT_TRUE(openSettings(true));
  EXPECT_EQ(settings->textFieldServiceURL->text(), "https://connect.example.com/api/");

  defaults.remove(keys::ServiceUrl);
  tallowmere::setServiceUrl("");
  ASSERT_TRUE(openSettings(true));
  EXPECT_EQ(settings->textFieldServiceURL->text().value_or(""), "");
  EXPECT_EQ(tallowmere::serviceUrl(), "");
}

TEST_F(SettingsConnectionTest, TheTestPostsTheTrimmedEntriesToTheEnteredURL) {
  storeSignedInUser(1001, "jmorgan", std::nullopt);
  ASSERT_TRUE(openSettings(false));
  enter(settings->textFieldServiceURL, "  " + demo.server().baseURL() + " \t");
  enter(settings->textFieldTenantCode, " " + DemoDevServer::tenantCode() + "  ");
  tapTest();
  const auto sent = demo.server().requestsTo(kTestPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json, (json{{"EmployeeCode", "E1001"}, {"TenantCode", "TALLOW01"}}));
  EXPECT_FALSE(sent[0].header("Authorization"));
  const auto shown = successPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "Connection was successful");
  EXPECT_EQ(shown->message, "Entered service URL & tenant code are correct.");
  // A test stores nothing.
  EXPECT_EQ(defaults.string(keys::ServiceUrl), demo.server().baseURL());
}

TEST_F(SettingsConnectionTest, EachAnswerOfTheTestHasItsMessage) {
  ASSERT_TRUE(openSettings(true));
  struct Case {
    const char* tenant;
    std::optional<tallowmere::devserver::ScriptedAnswer> scripted;
    std::optional<std::string> failure;
  } cases[] = {
      {"WRONG01", std::nullopt, "Please check entered tenant code."},
      {"TALLOW01", tallowmere::devserver::ScriptedAnswer{500, R"({"ErrorDescription":"down"})"},
       "Please check entered service URL & tenant code."},
      {"TALLOW01", tallowmere::devserver::ScriptedAnswer{404, "{}"},
       "Please check entered service URL & tenant code."},
      // An outage, whatever its body, is told here in the test's own words.
      {"TALLOW01", tallowmere::devserver::ScriptedAnswer{503, R"({"ErrorDescription":"busy"})"},
       "The service could not be reached at the entered URL."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tenant);
    if (c.scripted) demo.server().enqueueAnswer(kTestPath, *c.scripted);
    enter(settings->textFieldTenantCode, c.tenant);
    tapTest();
    const auto shown = failurePopup();
    if (c.failure) {
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->title, "Failed to connect");
      EXPECT_EQ(shown->message, *c.failure);
      EXPECT_TRUE(tapPopupButton("OK"));
    } else {
      EXPECT_FALSE(shown);
      EXPECT_FALSE(successPopup());
    }
    EXPECT_TRUE(settings->view()->isUserInteractionEnabled());
    EXPECT_EQ(settings->buttonTestConnection->currentTitle(), "Test Connection");
    uitest::drain();
  }
}

TEST_F(SettingsConnectionTest, ATestThatCantConnectSaysTheServiceCouldNotBeReached) {
  ASSERT_TRUE(openSettings(true));
  const std::string port = std::to_string(demo.server().port());
  const struct {
    const char* name;
    std::string url;
  } cases[] = {
      {"https to a closed port", "https://127.0.0.1:" + std::to_string(closedPort()) + "/"},
      {"TLS to a plain port", "https://127.0.0.1:" + port + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enter(settings->textFieldServiceURL, c.url);
    tapTest();
    const auto shown = failurePopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Failed to connect");
    EXPECT_EQ(shown->message, "The service could not be reached at the entered URL.");
    EXPECT_FALSE(manager.serviceDownMessageDisplayed) << "no outage alert besides";
    EXPECT_TRUE(tapPopupButton("OK"));
    uitest::drain();
  }
  EXPECT_EQ(tests(), 0u);
}

TEST_F(SettingsConnectionTest, ASecondTapWhileATestRunsDoesNothingAndTheTitleComesBack) {
  ASSERT_TRUE(openSettings(true));
  demo.server().enqueueAnswer(kTestPath, {200, "true", std::chrono::milliseconds(300)});
  tapButton(settings->buttonTestConnection.get());
  uitest::drain();
  ASSERT_TRUE(settings->buttonTestConnection->isLoading());
  EXPECT_EQ(settings->buttonTestConnection->currentTitle().value_or(""), "");
  tapButton(settings->buttonTestConnection.get());
  tapButton(settings->saveButton.get());
  settleAnswer();
  EXPECT_EQ(tests(), 1u) << "one test, one answer";
  EXPECT_EQ(settings->buttonTestConnection->currentTitle(), "Test Connection");
  EXPECT_FALSE(settings->buttonTestConnection->isLoading());
  std::size_t shown = 0;
  for (const auto& popup : uitest::findAllByClass("SubmitSuccessView")) {
    if (popup->window() && !popup->isHidden()) ++shown;
  }
  EXPECT_EQ(shown, 1u) << "one pop-up";
}

TEST_F(SettingsConnectionTest, SavingRepairsAStoredConnectionWithWhiteSpaceAtItsEnds) {
  defaults.setString(keys::ServiceUrl, demo.server().baseURL() + " \n");
  defaults.setString(keys::TenantCode, "TALLOW01 ");
  ASSERT_TRUE(openSettings(true));
  tapSave();
  EXPECT_EQ(tests(), 1u);
  ASSERT_TRUE(answerAlert("Yes")) << "the stored values are not the entered ones";
  settle();
  EXPECT_EQ(defaults.string(keys::ServiceUrl), demo.server().baseURL());
  EXPECT_EQ(defaults.string(keys::TenantCode), "TALLOW01");
  EXPECT_EQ(tallowmere::serviceUrl(), demo.server().baseURL());
}

TEST_F(SettingsConnectionTest, EntriesThatCantBeUsedStopAtTheirMessage) {
  ASSERT_TRUE(openSettings(true));
  struct Case {
    const char* url;
    const char* tenant;
    const char* message;
  } cases[] = {
      {"HTTPS://connect.example.com/", "TALLOW01", "Kindly enter a valid service URL"},
      {"connect.example.com/", "TALLOW01", "Kindly enter a valid service URL"},
      {"", "TALLOW01", "Kindly enter a valid service URL"},
      {"https://dana@connect.example.com/", "TALLOW01", "Kindly enter a valid service URL"},
      {"http://connect.example.com/", "TALLOW01",
       "The service URL must start with https:// (plain http:// only for this device)"},
      // Only the URL's message when both are wrong.
      {"https://", "", "Kindly enter a valid service URL"},
      {"https://connect.example.com/", "   ", "Kindly enter a valid tenant code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    enter(settings->textFieldServiceURL, c.url);
    enter(settings->textFieldTenantCode, c.tenant);
    tapTest();
    EXPECT_EQ(validationPopup(), c.message);
    EXPECT_TRUE(tapPopupButton("OK"));
    tapSave();
    EXPECT_EQ(validationPopup(), c.message);
    EXPECT_TRUE(tapPopupButton("OK"));
  }
  EXPECT_EQ(tests(), 0u);
  EXPECT_EQ(defaults.string(keys::ServiceUrl), demo.server().baseURL());
}

TEST_F(SettingsConnectionTest, SavingAChangeAsksThenStoresAndSignsOutToTheSplash) {
  storeSignedInUser(1001, "jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(openSettings(false));
  const auto changed = otherSpellingOfServer();
  enter(settings->textFieldServiceURL, changed);
  tapSave();
  EXPECT_EQ(tests(), 1u);
  const auto asked = alertShown();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->title, "Confirm Changes");
  EXPECT_EQ(asked->message, "Are you sure you wants to save changes.");
  // Nothing is stored before the answer.
  EXPECT_EQ(defaults.string(keys::ServiceUrl), demo.server().baseURL());

  ASSERT_TRUE(answerAlert("Yes"));
  settle();
  uitest::advance(1);
  // The sign-out's own calls may still be under way on a loaded machine.
  const auto splashAtRoot = [&] {
    const auto root = std::dynamic_pointer_cast<platform::ui::UINavigationController>(
        manager.window.get()->rootViewController());
    return root && !root->viewControllers().empty() &&
           std::dynamic_pointer_cast<tallowmere::SplashScreenViewController>(
               root->viewControllers().front());
  };
  EXPECT_TRUE(waitFor([&] { return !manager.isUserSignedIn(false) && splashAtRoot(); }));
  EXPECT_EQ(defaults.string(keys::ServiceUrl), changed);
  EXPECT_EQ(tallowmere::serviceUrl(), changed);
  EXPECT_FALSE(manager.isUserSignedIn(false));
  EXPECT_TRUE(splashAtRoot());
}

TEST_F(SettingsConnectionTest, NoAtTheQuestionStoresNothing) {
  ASSERT_TRUE(openSettings(true));
  enter(settings->textFieldServiceURL, otherSpellingOfServer());
  tapSave();
  ASSERT_TRUE(answerAlert("No"));
  settle();
  EXPECT_EQ(defaults.string(keys::ServiceUrl), demo.server().baseURL());
  EXPECT_EQ(uitest::topScreen(), settings);
}

TEST_F(SettingsConnectionTest, SavingTheValuesShownKeepsTheUserSignedIn) {
  storeSignedInUser(1001, "jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(openSettings(false));
  tapSave();
  EXPECT_EQ(tests(), 1u);
  EXPECT_FALSE(alertShown());
  const auto shown = successPopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "Connection was successful");
  EXPECT_TRUE(manager.isUserSignedIn(false));
  EXPECT_EQ(uitest::topScreen(), settings);
}

TEST_F(SettingsConnectionTest, WithoutAUserASavedChangeStartsAgainAtANewSplash) {
  ASSERT_TRUE(openSettings(true));
  enter(settings->textFieldTenantCode, "TALLOW01 ");
  enter(settings->textFieldServiceURL, otherSpellingOfServer());
  tapSave();
  ASSERT_TRUE(answerAlert("Yes"));
  settle();
  EXPECT_EQ(defaults.string(keys::ServiceUrl), otherSpellingOfServer());
  EXPECT_EQ(defaults.string(keys::TenantCode), "TALLOW01");
  const auto root = std::dynamic_pointer_cast<platform::ui::UINavigationController>(
      manager.window.get()->rootViewController());
  ASSERT_TRUE(root);
  EXPECT_TRUE(std::dynamic_pointer_cast<tallowmere::SplashScreenViewController>(
      root->viewControllers().front()));
}

TEST_F(SettingsConnectionTest, AfterTheBackgroundTheSnapshotsFollowTheValuesLoaded) {
  ASSERT_TRUE(openSettings(true));
  settings->originalServiceUrl = "";
  settings->appWillEnterForeground();
  EXPECT_EQ(settings->originalServiceUrl, settings->serviceUrl);
  EXPECT_EQ(settings->originalTenantCode, settings->tenantCode);
}

}  // namespace
}  // namespace tests
