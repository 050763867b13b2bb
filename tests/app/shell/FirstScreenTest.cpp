/*
 * Drives the first-screen routing that runs after the splash. With stored credentials, it silently
 * signs in against the demo server and replaces the stored menu, configuration and role lists.
 * Without credentials, or when sign-in is refused, it clears the session and shows the sign-in
 * screen. When no usable answer arrives, it keeps the session and shows a single Service
 * Unreachable pop-up with a retry button. The fixture pins the clock so the sync dates it checks
 * are exact, and the RouterTest subclass calls the router directly on its own navigation
 * controller. Looping tests settle request threads, pop to the root and store the user again
 * before each case, so background work from one case cannot leak into the next.
 */
#include <gmock/gmock.h>

#include "app/core/BearerToken.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Menu_Item.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SO_Authorization.h"
#include "app/shell/SplashScreenRouter.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/LoginViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SubmitFailureView.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/AppWindow.h"
#include "tests/support/FormsEngineTesting.h"
#include "tests/support/RawSocketServer.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using nlohmann::json;
using ::testing::Contains;
using ::testing::Not;
using Texts = std::vector<std::string>;

// A user name in address form, used by the Azure sign-in cases.
constexpr const char* kAzureUser = "dana.whitfield@tallowmere-demo.example";

// The store's main view context; the list helpers below read from it so their results reflect what
// sign-in saved.
platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// Titles of the stored menu rows in fetch order. A missing title becomes an empty string, so the
// list still compares element by element with the server's list.
Texts menuTitles() {
  Texts titles;
  for (const auto& row : tallowmere::Menu_Item::fetchList(mainContext()))
    titles.push_back(row.title().value_or(""));
  return titles;
}

Texts configurationKeys() {
  Texts keys;
  for (const auto& row : tallowmere::App_Configuration::fetchList(mainContext()))
    keys.push_back(row.key().value_or(""));
  return keys;
}

Texts roleCodes() {
  Texts codes;
  for (const auto& row : tallowmere::Role_Authorization::fetchList(mainContext()))
    codes.push_back(row.roleMenuCode().value_or(""));
  return codes;
}

// Collects one key from each element of the named JSON array, using an empty string where the key
// is missing. at() throws if the array itself is absent.
Texts listed(const json& answer, const char* list, const char* key) {
  Texts values;
  for (const auto& element : answer.at(list)) values.push_back(element.value(key, ""));
  return values;
}

// Reads each file in the log folder whole and reports whether any of them contains the text. A
// file that cannot be read counts as empty.
bool logsMention(const std::string& text) {
  const auto folder = corvina::CorvinaLogManager::shared().logFolder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (platform::readWholeFile(entry.path()).value_or("").find(text) != std::string::npos)
      return true;
  }
  return false;
}

class FirstScreenTest : public ShellTest {
 protected:
  // The clock is pinned so the sync dates written during sign-in can be compared exactly, and the
  // service is configured before any test body runs.
  FirstScreenTest() {
    platform::Clock::setNowForTesting(std::chrono::sys_days{std::chrono::March / 4 / 2025} +
                                      std::chrono::hours(5) + std::chrono::minutes(6) +
                                      std::chrono::seconds(7));
    configureService();
  }
  // Unpinning the clock returns real time to whatever runs next.
  ~FirstScreenTest() override { platform::Clock::setNowForTesting(std::nullopt); }

  // True when the demo server has received exactly this many ValidateAppUser requests, that is,
  // sign-in attempts.
  bool signsInCount(std::size_t count) {
    return demo.server().requestsTo("user/ValidateAppUser").size() == count;
  }
};

// A keychain item left over with nobody signed in does not trigger a sign-in. The sign-in screen
// is pushed over the splash with its bar hidden, and no request is sent.
TEST_F(FirstScreenTest, NobodySignedInGoesToTheSignInScreenWithoutItsBar) {
  manager.addKeychainItem("jmorgan", "left over");
  const auto navigation = showSplash();
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));

  const auto signIn =
      std::dynamic_pointer_cast<tallowmere::LoginViewController>(navigation->topViewController());
  EXPECT_TRUE(signIn->hideNavigationBar);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_EQ(navigation->viewControllers().size(), 2u) << "pushed over the splash screen";
  EXPECT_TRUE(isSignedOut());
  EXPECT_TRUE(signsInCount(0));
}

// With forced offline mode and an offline user id, the app goes home without contacting the
// server, unless offlineLogout marks that the user signed out while offline.
TEST_F(FirstScreenTest, OfflineModeGoesHomeUnlessTheUserSignedOutOffline) {
  struct Case {
    const char* name;
    bool offlineLogout;
    bool home;
  };
  for (const auto& c :
       {Case{"offline sign-out", true, false}, Case{"still signed in", false, true}}) {
    SCOPED_TRACE(c.name);
    settleRequestThreads();  // what the previous case started ends first
    storeSignedInUser(1001, "jmorgan", DemoDevServer::demoPassword("jmorgan"));
    defaults.setInteger("OfflineUserId", 1001);
    defaults.setBool("IsForceOfflineModeActive", true);
    defaults.setBool("offlineLogout", c.offlineLogout);
    manager.isSyncRequired = false;
    // Form state is reset so the due-sync check sees only this case.
    platform::forms::FormManager::sharedInstance().resetForTesting();

    showSplash();
    ASSERT_TRUE(waitFor([&] { return showsSignIn() || showsHome(); }));

    EXPECT_EQ(showsHome(), c.home);
    EXPECT_EQ(homeFormsSignInTookTheDueSync(), c.home);
    // The offline sign-in still finds its user.
    EXPECT_TRUE(defaults.contains("UserId"));
    EXPECT_TRUE(signsInCount(0));
  }
}

// With the demo server stopped, offline mode still goes home with no setup pop-up and no version
// check, and the session stays.
TEST_F(FirstScreenTest, OfflineModeGoesHomeAtOnceWhileTheServiceIsStopped) {
  storeSignedInUser(1001, "jmorgan", DemoDevServer::demoPassword("jmorgan"));
  defaults.setInteger("OfflineUserId", 1001);
  defaults.setBool("IsForceOfflineModeActive", true);
  defaults.setBool("offlineLogout", false);
  demo.server().stop();

  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsHome(); })) << uitest::dump();
  EXPECT_TRUE(uitest::findAllByClass("SubmitFailureView").empty()) << "no setup pop-up";
  EXPECT_EQ(versionChecks(), 0u);
  EXPECT_FALSE(isSignedOut());
}

// The stored credentials produce a password request with no Authorization header and the earliest
// sync dates, because none were stored. The stored lists are then replaced with the server's
// lists.
TEST_F(FirstScreenTest, StoredCredentialsSignInSilentlyAndReplaceTheStoredLists) {
  const std::string password = DemoDevServer::demoPassword("jmorgan");
  storeSignedInUser(1001, "jmorgan", password);
  tallowmere::Menu_Item::replaceList({tallowmere::MenuItem(json{{"type", "9"}, {"title", "Old"}})},
                                     mainContext());
  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsHome(); }));
  uitest::drain();

  const auto sent = demo.server().requestsTo("user/ValidateAppUser");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json, (json{{"TenantCode", DemoDevServer::tenantCode()},
                                {"Email", ""},
                                {"Password", password},
                                {"UserName", "jmorgan"},
                                {"LastConfigSyncDate", "0001-01-01T00:00:00"},
                                {"LastRoleSyncDate", "0001-01-01T00:00:00"}}));
  EXPECT_FALSE(sent[0].header("Authorization"));

  // Asking the demo server again gives the reference lists that the stored rows must match in
  // order.
  const auto answer = *demo.passwordSignIn("jmorgan", password).json;
  EXPECT_EQ(menuTitles(), listed(answer, "appMenus", "title"));
  EXPECT_EQ(configurationKeys(), listed(answer, "applicationConfigurations", "key"));
  EXPECT_EQ(roleCodes(), listed(answer, "roleAuthorizations", "roleMenuCode"));
  EXPECT_EQ(tallowmere::SO_Authorization::fetchList(mainContext()).size(),
            answer.at("soAuthorization").size());
  // The pinned clock time becomes both sync dates, in the same format the request uses for them.
  EXPECT_EQ(defaults.string("LastConfigSyncDate"), "2025-03-04T05:06:07");
  EXPECT_EQ(defaults.string("LastRoleSyncDate"), "2025-03-04T05:06:07");

  EXPECT_TRUE(homeFormsSignInTookTheDueSync());
  EXPECT_EQ(defaults.integer("UserId"), 1001);
  // The token stored with the user before sign-in has been replaced.
  EXPECT_NE(tallowmere::BearerToken::read(), "earlier-token");
  EXPECT_EQ(manager.readKeychainItem(),
            (std::variant<tallowmere::KeychainCredentials, tallowmere::KeychainError>(
                tallowmere::KeychainCredentials{"jmorgan", password})));
  EXPECT_THAT(journeyTexts(), Contains("User validate API success with : 200"));
  EXPECT_THAT(journeyTexts(), Contains("User is active"));
  // The trace header puts user, transaction mode, company, service center and service URL on
  // separate lines, and the password must not appear in any log file.
  EXPECT_TRUE(
      logsMention("USER : 1001\nTRANSACTION MODE: MOBILE\nCOMPANY : 100\nSERVICE "
                  "CENTER : SC101\nSERVICE URL : " +
                  demo.server().baseURL()))
      << "trace header";
  EXPECT_FALSE(logsMention(password)) << "the password is never logged";
}

// With no password but a stored Azure user name, the request carries IsAzureAD and the name alone.
// Afterwards the name is kept and the offlineLogout mark is removed.
TEST_F(FirstScreenTest, AnAzureUserNameSignsInByNameAlone) {
  storeSignedInUser(1005, kAzureUser, std::nullopt);
  defaults.setString("AzureUserName", kAzureUser);
  defaults.setBool("offlineLogout", true);
  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsHome(); }));

  const auto sent = demo.server().requestsTo("user/ValidateAppUser");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json, (json{{"TenantCode", DemoDevServer::tenantCode()},
                                {"EmployeeCode", ""},
                                {"IsAzureAD", true},
                                {"UserName", kAzureUser},
                                {"LastConfigSyncDate", "0001-01-01T00:00:00"},
                                {"LastRoleSyncDate", "0001-01-01T00:00:00"}}));
  EXPECT_EQ(defaults.string("AzureUserName"), kAzureUser);
  EXPECT_FALSE(defaults.contains("offlineLogout"));
  EXPECT_EQ(defaults.integer("UserId"), 1005);
  EXPECT_TRUE(homeFormsSignInTookTheDueSync());
}

// A user with neither a stored password nor an Azure name goes to sign-in without any request.
TEST_F(FirstScreenTest, NeitherCredentialsNorAzureNameEndOnTheSignInScreen) {
  storeSignedInUser(1001, "jmorgan", std::nullopt);
  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));
  EXPECT_TRUE(isSignedOut());
  EXPECT_TRUE(signsInCount(0));
}

// The router alone, on a navigation controller in the key window.
class RouterTest : public FirstScreenTest {
 protected:
  // The router gets its own navigation controller with a placeholder root, shown in the app
  // window, so each case can pop back to that root.
  RouterTest() {
    navigation =
        std::make_shared<ui::UINavigationController>(std::make_shared<ui::UIViewController>());
    window = showInAppWindow(navigation);
  }

  // Either end screen means routing has finished.
  bool settled() { return showsSignIn() || showsHome(); }

  std::shared_ptr<tallowmere::SplashScreenRouter> router =
      std::make_shared<tallowmere::SplashScreenRouter>();
  std::shared_ptr<ui::UINavigationController> navigation;
};

// Refusals clear the session and show sign-in. The cases are a wrong password, an inactive user,
// an answer with an empty token, and a 204 with no body. Only the journey lines written during the
// case are compared, so lines from earlier cases do not count.
TEST_F(RouterTest, EveryFailedSilentSignInClearsTheSessionAndShowsSignIn) {
  const std::string password = DemoDevServer::demoPassword("jmorgan");
  struct Case {
    const char* name;
    std::string userName;
    std::string password;
    bool isOnline;
    std::optional<tallowmere::devserver::ScriptedAnswer> answer;
    Texts journey;
    Texts notWritten;
  };
  const Case cases[] = {
      {"wrong password",
       "jmorgan",
       "wrong",
       true,
       std::nullopt,
       {"User validate API failed with status code: 401"},
       {"User is Inactive"}},
      {"inactive user",
       "rsingh",
       DemoDevServer::demoPassword("rsingh"),
       true,
       std::nullopt,
       {"User validate API success with : 200", "User is Inactive"},
       {"User is active"}},
      {"no token",
       "jmorgan",
       password,
       true,
       tallowmere::devserver::ScriptedAnswer{
           200, R"({"isActive": true, "jwtToken": "", "userId": 1001})"},
       {"User is active", "JWT Token nil or empty"},
       {}},
      {"no content",
       "jmorgan",
       password,
       true,
       tallowmere::devserver::ScriptedAnswer{204, ""},
       {"User validate API success with : 204"},
       {"User is Inactive", "User is active"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settleRequestThreads();  // what the previous case started ends first
    navigation->popToRootViewController(false);
    storeSignedInUser(1001, "jmorgan", password);
    setOnline(c.isOnline);
    // When a case scripts an answer, it replaces the demo server's own reply for the next
    // ValidateAppUser request.
    if (c.answer) demo.server().enqueueAnswer("user/ValidateAppUser", *c.answer);
    // The journey length before the call marks where this case's lines begin.
    const auto before = journeyTexts().size();

    router->silentLogin(c.userName, c.password, navigation);
    ASSERT_TRUE(waitFor([&] { return settled(); }));

    EXPECT_TRUE(showsSignIn());
    EXPECT_TRUE(isSignedOut());
    const auto all = journeyTexts();
    const Texts written(all.begin() + before, all.end());
    for (const auto& line : c.journey) EXPECT_THAT(written, Contains(line));
    for (const auto& line : c.notWritten) EXPECT_THAT(written, Not(Contains(line)));
  }
}

// Answers that cannot be used all keep the session, the stored defaults and the earlier token.
// These are offline, non-object JSON, a token with line breaks, HTML pages, 5xx statuses, and
// dropped or cut-off connections. Each shows exactly one Service Unreachable pop-up and no
// separate outage alert.
TEST_F(RouterTest, NoUsableAnswerKeepsTheSessionAndSaysTheServiceCouldNotBeReached) {
  using tallowmere::devserver::ScriptedAnswer;
  const std::string password = DemoDevServer::demoPassword("jmorgan");
  struct Case {
    const char* name;
    bool isOnline;
    std::optional<ScriptedAnswer> answer;
    std::optional<RawSocketServer::Fault> fault;
  };
  auto withBrokenToken = demo.passwordSignIn("jmorgan", password).json;
  ASSERT_TRUE(withBrokenToken && withBrokenToken->is_object());
  (*withBrokenToken)["jwtToken"] = "abc\r\nX-Injected: yes";
  const Case cases[] = {
      {"offline", false, std::nullopt, std::nullopt},
      {"not an object", true, ScriptedAnswer{200, "[1]"}, std::nullopt},
      {"a token no header can carry", true, ScriptedAnswer{200, withBrokenToken->dump()},
       std::nullopt},
      {"a page instead of the answer", true,
       ScriptedAnswer{200, "<html>Sign in to the Wi-Fi</html>", {}, "text/html"}, std::nullopt},
      {"server failure", true, ScriptedAnswer{500, R"({"ErrorDescription":"oops"})"}, std::nullopt},
      {"503 with a JSON body", true, ScriptedAnswer{503, R"({"ErrorDescription":"down"})"},
       std::nullopt},
      {"bad gateway page", true, ScriptedAnswer{502, "<html>Bad Gateway</html>", {}, "text/html"},
       std::nullopt},
      {"connection dropped", true, std::nullopt, RawSocketServer::Fault::closeWithoutAnswer},
      {"cut-off answer", true, std::nullopt, RawSocketServer::Fault::truncatedBody},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settleRequestThreads();
    // Pop-ups from the previous case are removed and the flag is cleared, so the single-pop-up
    // count covers only this case.
    for (const auto& view : uitest::findAllByClass("SubmitFailureView"))
      view->removeFromSuperview();
    manager.customPopupDisplayed = false;
    navigation->popToRootViewController(false);
    // The service URL is set again for each case because the fault cases point it at a raw socket
    // server.
    configureService();
    storeSignedInUser(1001, "jmorgan", password);
    defaults.setString("DefaultCompany", "100");
    defaults.setString("DefaultServiceCenter", "SC1");
    setOnline(c.isOnline);
    if (c.answer) demo.server().enqueueAnswer("user/ValidateAppUser", *c.answer);
    // The raw server lives until the end of the iteration, serving its fault to this case's
    // request.
    std::optional<RawSocketServer> raw;
    if (c.fault) {
      raw.emplace(*c.fault);
      tallowmere::setServiceUrl(raw->url());
    }

    router->silentLogin("jmorgan", password, navigation);
    ASSERT_TRUE(waitFor([] { return !uitest::findAllByClass("SubmitFailureView").empty(); }));
    uitest::drain();

    const auto popup = std::dynamic_pointer_cast<tallowmere::SubmitFailureView>(
        uitest::findAllByClass("SubmitFailureView").front());
    EXPECT_EQ(popup->labelSubmitTitle->displayedText(), "Service Unreachable");
    EXPECT_EQ(uitest::findAllByClass("SubmitFailureView").size(), 1u) << "told once";
    EXPECT_FALSE(manager.serviceDownMessageDisplayed) << "no outage alert besides";
    EXPECT_FALSE(showsSignIn());
    EXPECT_FALSE(isSignedOut());
    EXPECT_EQ(defaults.string("UserName"), "jmorgan");
    EXPECT_EQ(defaults.string("DefaultCompany"), "100");
    EXPECT_EQ(defaults.string("DefaultServiceCenter"), "SC1");
    EXPECT_EQ(tallowmere::BearerToken::read(), "earlier-token");
  }
}

// After a 503, the pop-up offers Try Again. The retry gets the demo server's real answer and goes
// home, so two requests are sent in total.
TEST_F(RouterTest, TryingAgainAfterNoAnswerSignsInOnceTheServiceAnswers) {
  const std::string password = DemoDevServer::demoPassword("jmorgan");
  storeSignedInUser(1001, "jmorgan", password);
  demo.server().enqueueAnswer("user/ValidateAppUser", {503, R"({"ErrorDescription":"down"})"});
  router->silentLogin("jmorgan", password, navigation);
  ASSERT_TRUE(waitFor([] { return !uitest::findAllByClass("SubmitFailureView").empty(); }));
  uitest::drain();
  const auto popup = std::dynamic_pointer_cast<tallowmere::SubmitFailureView>(
      uitest::findAllByClass("SubmitFailureView").front());
  EXPECT_EQ(popup->buttonRetry->displayedText(), "Try Again");
  ASSERT_TRUE(uitest::tap(popup->buttonRetry.get()));
  ASSERT_TRUE(waitFor([&] { return showsHome(); }));
  EXPECT_TRUE(signsInCount(2));
  EXPECT_EQ(defaults.string("UserName"), "jmorgan");
}

// An inactive user who is refused ends on sign-in, with the reason shown in a pop-up.
TEST_F(RouterTest, TheSignInScreenSaysWhyTheSilentSignInFailed) {
  storeSignedInUser(1007, "rsingh", DemoDevServer::demoPassword("rsingh"));
  router->silentLogin("rsingh", DemoDevServer::demoPassword("rsingh"), navigation);
  ASSERT_TRUE(waitFor([&] {
    return showsSignIn() && !uitest::findAllByClass("SubmitFailureView").empty();
  })) << uitest::dump();
  const auto popup = std::dynamic_pointer_cast<tallowmere::SubmitFailureView>(
      uitest::findAllByClass("SubmitFailureView").front());
  EXPECT_EQ(popup->labelSubmitMessage->displayedText(),
            "User is inactive. Please contact administrator.");
}

// The inactive message appears only for status 200 with the inactive flag set. Any other status,
// 201 and 204 included, or an active user gets the generic credentials message.
TEST_F(RouterTest, OnlyAnInactiveUserAnsweredWith200IsToldSo) {
  struct Case {
    int status;
    bool inactive;
    const char* text;
  };
  const Case cases[] = {
      {200, true, "User is inactive. Please contact administrator."},
      {201, true, "Invalid Username or Password"},
      {204, true, "Invalid Username or Password"},
      {200, false, "Invalid Username or Password"},
      {401, false, "Invalid Username or Password"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tallowmere::SplashScreenRouter::failureText(c.status, c.inactive), c.text)
        << c.status << (c.inactive ? " inactive" : "");
  }
}

// Empty menu and role arrays in an otherwise successful answer leave the stored menu and both sync
// dates unchanged. Because the answer has no userId, the trace header shows user 0.
TEST_F(RouterTest, EmptyOrMissingListsKeepWhatIsStored) {
  tallowmere::Menu_Item::replaceList({tallowmere::MenuItem(json{{"type", "0"}, {"title", "Kept"}})},
                                     mainContext());
  defaults.setString("LastConfigSyncDate", "2024-01-01T00:00:00");
  defaults.setString("LastRoleSyncDate", "2024-01-01T00:00:00");
  demo.server().enqueueAnswer(
      "user/ValidateAppUser",
      {200, R"({"isActive": true, "jwtToken": "t0k", "appMenus": [], "roleAuthorizations": []})"});

  // The password does not matter here, since the answer is scripted.
  router->silentLogin("jmorgan", "any", navigation);
  ASSERT_TRUE(waitFor([&] { return settled(); }));
  uitest::drain();

  EXPECT_TRUE(showsHome());
  EXPECT_EQ(menuTitles(), Texts{"Kept"});
  EXPECT_EQ(defaults.string("LastConfigSyncDate"), "2024-01-01T00:00:00");
  EXPECT_EQ(defaults.string("LastRoleSyncDate"), "2024-01-01T00:00:00");
  EXPECT_TRUE(logsMention("USER : 0\n")) << "a header without a user id";
}

// A refused password sign-in during an Azure session also signs out of Azure, turns forced offline
// mode off, removes the stored Azure name, and ends on sign-in.
TEST_F(RouterTest, AFailedPasswordSignInOfAnAzureSessionSignsOutOfAzureFirst) {
  auto& azure = tallowmere::AzureLoginHandler::shared();
  azure.setSignedInForTesting(kAzureUser, "azure-token");
  storeSignedInUser(1001, "jmorgan", "wrong");
  defaults.setBool("isAzureLogin", true);
  defaults.setBool("IsForceOfflineModeActive", true);
  defaults.setString("AzureUserName", kAzureUser);

  router->silentLogin("jmorgan", "wrong", navigation);
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));

  EXPECT_FALSE(azure.currentAccount());
  EXPECT_EQ(azure.accessToken(), "");
  EXPECT_FALSE(defaults.boolean("IsForceOfflineModeActive"));
  EXPECT_FALSE(defaults.contains("AzureUserName"));
  EXPECT_TRUE(isSignedOut());
}

// routeToFirstScreen signs in only when there is no offline user id and a keychain item exists; in
// every other case it shows sign-in without any request.
TEST_F(RouterTest, RouteToFirstScreenChecksTheUserAndTheKeychain) {
  struct Case {
    const char* name;
    bool offlineUser;
    bool keychain;
    bool home;
  };
  const Case cases[] = {
      {"offline sign-out mark", true, true, false},
      {"no keychain item", false, false, false},
      {"keychain item", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settleRequestThreads();  // what the previous case started ends first
    navigation->popToRootViewController(false);
    storeSignedInUser(
        1001, "jmorgan",
        c.keychain ? std::optional(DemoDevServer::demoPassword("jmorgan")) : std::nullopt);
    if (c.offlineUser) {
      defaults.setInteger("OfflineUserId", 1001);
    } else {
      defaults.remove("OfflineUserId");
    }
    const auto signIns = demo.server().requestsTo("user/ValidateAppUser").size();

    router->routeToFirstScreen(navigation);
    ASSERT_TRUE(waitFor([&] { return settled(); }));

    EXPECT_EQ(showsHome(), c.home);
    // Exactly one new request is expected when the route goes home, and none otherwise.
    EXPECT_EQ(demo.server().requestsTo("user/ValidateAppUser").size(), signIns + (c.home ? 1 : 0));
    // After reaching home, the navigation controller is shown in the app window again so the next
    // case starts from it.
    if (c.home) {
      window = showInAppWindow(navigation);
    }
  }
}

}  // namespace
}  // namespace tests
