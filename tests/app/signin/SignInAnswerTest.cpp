// The sign-in answer, status by status, driven through the screen against the demo server.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/core/BearerToken.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/MenuItem.h"
#include "app/model/Menu_Item.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/SO_Authorization.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"
#include "platform/ui/UIAlertController.h"
#include "tests/app/signin/SignInFixture.h"
#include "tests/support/FormsEngineTesting.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using nlohmann::json;
using tallowmere::App_Configuration;
using tallowmere::Menu_Item;
using tallowmere::Role_Authorization;
using tallowmere::SO_Authorization;

// Every list row in this file is written and read through this one view context, so
// storePreviousLists and listState see the same data.
platform::store::ManagedObjectContext& context() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// One row of each sign-in list, as an earlier sign-in left them.
void storePreviousLists() {
  // Four lists are seeded. The configuration list is written through replaceList; the other three
  // use add.
  tallowmere::MenuItem menu;
  menu.title = "Old menu";
  Menu_Item::add(menu, context());
  tallowmere::AppConfigDetails::AppConfigInfo configuration;
  configuration.key = "OldKey";
  App_Configuration::replaceList({configuration}, context());
  tallowmere::SOAuthorizationDetails::SOAuthorizationInfo authorization;
  authorization.company = "OLD";
  SO_Authorization::add(authorization, context());
  tallowmere::RoleAuthorizationItem role;
  role.roleMenuCode = "OLDCODE";
  Role_Authorization::add(role, context());
}

// Both fields can be false at once, when some lists were replaced and others kept. Tests check
// both fields, so a partial replacement fails either way.
struct ListState {
  bool previousKept = false;  // every old row is still there
  bool replacedAll = false;   // no old row left and each list holds the answer's rows
};

ListState listState() {
  const auto menus = Menu_Item::fetchList(context());
  const auto configurations = App_Configuration::fetchList(context());
  const auto authorizations = SO_Authorization::fetchList(context());
  const auto roles = Role_Authorization::fetchList(context());
  // A list counts as old only when it holds exactly one row with the seeded value.
  const bool oldMenu = menus.size() == 1 && menus[0].title() == "Old menu";
  const bool oldConfiguration = configurations.size() == 1 && configurations[0].key() == "OldKey";
  const bool oldAuthorization = authorizations.size() == 1 && authorizations[0].company() == "OLD";
  const bool oldRole = roles.size() == 1 && roles[0].roleMenuCode() == "OLDCODE";
  ListState state;
  state.previousKept = oldMenu && oldConfiguration && oldAuthorization && oldRole;
  // A full replacement also needs fresh rows: at least one menu and one authorization, and more
  // than one configuration and role row.
  state.replacedAll = !oldMenu && !oldConfiguration && !oldAuthorization && !oldRole &&
                      !menus.empty() && configurations.size() > 1 && !authorizations.empty() &&
                      roles.size() > 1;
  return state;
}

// title and message are the expected failure pop-up texts and are empty when home is expected.
// reloadsEnvironment asks for one more environment request after the pop-up closes.
struct AnswerCase {
  const char* name;
  // Scripts the server (or leaves the demo answer) and returns the credentials to type.
  std::function<std::pair<std::string, std::string>(SignInTest&)> arrange;
  bool home;
  const char* title;
  const char* message;
  bool listsReplaced;
  bool reloadsEnvironment;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class SignInAnswerTest : public SignInTest, public ::testing::WithParamInterface<AnswerCase> {};

std::pair<std::string, std::string> demoUser(const std::string& name) {
  return {name, DemoDevServer::demoPassword(name)};
}

// The scripted answer replaces the demo server's own answer for the next sign-in request.
void script(SignInTest& test, int status, std::string body) {
  test.server().enqueueAnswer(kSignInPath, {status, std::move(body)});
}

// rsingh is inactive: a 200 names this, but the same body sent with a 201 gets the generic text.
// Two failures still replace the lists: a missing token, and a keystore that cannot be written.
// The bracket body nests 100000 levels deep.
const AnswerCase kAnswerCases[] = {
    {"ActiveUserGoesHome", [](SignInTest&) { return demoUser("jmorgan"); }, true, "", "", true,
     false},
    {"InactiveUserWith200", [](SignInTest&) { return demoUser("rsingh"); }, false, "Error",
     "User is inactive. Please contact administrator.", false, false},
    {"InactiveUserWith201",
     [](SignInTest& test) {
       script(test, 201, test.demoAnswer("rsingh").dump());
       return demoUser("rsingh");
     },
     false, "Error", "Invalid Username or Password", false, false},
    {"NoContent",
     [](SignInTest& test) {
       script(test, 204, "");
       return demoUser("jmorgan");
     },
     false, "Error", "Invalid Username or Password", false, true},
    {"WrongPassword",
     [](SignInTest&) {
       return std::pair<std::string, std::string>{"jmorgan", "nope"};
     },
     false, "Error", "Invalid Username or Password", false, false},
    {"ServerError",
     [](SignInTest& test) {
       script(test, 500, R"({"error":"Database is down"})");
       return demoUser("jmorgan");
     },
     false, "Error", "Invalid Username or Password", false, false},
    {"AnswerWithoutObject",
     [](SignInTest& test) {
       script(test, 200, R"(["not", "a", "user"])");
       return demoUser("jmorgan");
     },
     false, "Error", "Invalid Username or Password", false, false},
    {"ActiveUserWithoutToken",
     [](SignInTest& test) {
       auto answer = test.demoAnswer("jmorgan");
       answer["jwtToken"] = "";
       script(test, 200, answer.dump());
       return demoUser("jmorgan");
     },
     false, "Error", "Invalid Username or Password", true, false},
    {"AnswerNestedTooDeep",
     [](SignInTest& test) {
       script(test, 200, std::string(100'000, '[') + std::string(100'000, ']'));
       return demoUser("jmorgan");
     },
     false, "Error", "Invalid Username or Password", false, false},
    {"KeystoreCannotBeWritten",
     [](SignInTest&) {
       // A file where the keystore's folder belongs.
       const auto folder = platform::security::Keystore::folder();
       // Removing the folder and writing a plain file at its path means the keystore folder cannot
       // be created.
       std::filesystem::remove_all(folder);
       std::ofstream(folder) << "in the way";
       return demoUser("jmorgan");
     },
     false, "Error", "Your sign-in can't be kept on this device: its keystore can't be written.",
     true, false},
};

TEST_P(SignInAnswerTest, EndsHomeOrWithTheFailureText) {
  const auto& c = GetParam();
  storePreviousLists();
  ASSERT_TRUE(showLoginScreen());
  const auto [userName, password] = c.arrange(*this);
  // The count is taken after showLoginScreen and arrange, so only the environment requests caused
  // by the sign-in and by closing the pop-up are added to it.
  const auto environmentRequests = requestsTo(kEnvironmentPath).size();

  typeAndSignIn(userName, password);
  // The wait ends on either outcome; the case then decides which one was right.
  ASSERT_TRUE(waitFor([] { return isHome() || failurePopup(); }));
  ASSERT_TRUE(finishServerCalls());

  EXPECT_EQ(isHome(), c.home);
  EXPECT_FALSE(loaderShown());
  if (!c.home) {
    const auto popup = failurePopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title, c.title);
    EXPECT_EQ(popup->message, c.message);
  }
  const auto lists = listState();
  EXPECT_EQ(lists.replacedAll, c.listsReplaced);
  // previousKept is checked as the opposite of listsReplaced, so every case must end in one state
  // or the other, never a mix.
  EXPECT_EQ(lists.previousKept, !c.listsReplaced);

  if (!c.home) {
    // The environment request that follows a 204 comes after the pop-up is closed, so the count is
    // read only after finishServerCalls.
    ASSERT_TRUE(closeFailurePopup());
    ASSERT_TRUE(finishServerCalls());
    EXPECT_EQ(requestsTo(kEnvironmentPath).size(),
              environmentRequests + (c.reloadsEnvironment ? 1 : 0))
        << "only a 204 fetches the environment again";
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, SignInAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, ASuccessfulSignInOpensTheSession) {
  auto& defaults = platform::UserDefaults::standard();
  // Both flags are set true beforehand so the test can see the successful sign-in clear them.
  defaults.setBool(tallowmere::defaults_keys::OfflineLogout, true);
  defaults.setBool(tallowmere::defaults_keys::IsAzureLogin, true);
  ASSERT_TRUE(showLoginScreen());
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor(isHome));
  ASSERT_TRUE(finishServerCalls());

  const auto sent = requestsTo(kSignInPath);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0].json);
  // The defaults are fresh, so both sync dates go out as 0001-01-01T00:00:00. After sign-in both
  // are stored, as checked below.
  EXPECT_EQ(*sent[0].json, (json{{"TenantCode", "TALLOW01"},
                                 {"Email", ""},
                                 {"Password", "Harvest-Demo-24"},
                                 {"UserName", "jmorgan"},
                                 {"LastConfigSyncDate", "0001-01-01T00:00:00"},
                                 {"LastRoleSyncDate", "0001-01-01T00:00:00"}}));
  EXPECT_FALSE(sent[0].header("Authorization")) << "no bearer token before sign-in";

  // The saved user and the keychain pair both come from the successful answer and from what was
  // typed.
  const auto user = manager.loadSavedUser();
  EXPECT_EQ(user.userId, 1001);
  EXPECT_EQ(user.employeeCode, "E1001");
  const auto keychain = manager.readKeychainItem();
  ASSERT_TRUE(std::holds_alternative<tallowmere::KeychainCredentials>(keychain));
  EXPECT_EQ(std::get<tallowmere::KeychainCredentials>(keychain).account, "jmorgan");
  EXPECT_EQ(std::get<tallowmere::KeychainCredentials>(keychain).password, "Harvest-Demo-24");
  EXPECT_FALSE(defaults.boolean(tallowmere::defaults_keys::IsAzureLogin));
  EXPECT_FALSE(defaults.boolean(tallowmere::defaults_keys::OfflineLogout));
  EXPECT_TRUE(homeFormsSignInTookTheDueSync());
  EXPECT_NE(defaults.string(tallowmere::defaults_keys::LastConfigSyncDate).value_or(""), "");
  EXPECT_NE(defaults.string(tallowmere::defaults_keys::LastRoleSyncDate).value_or(""), "");

  // Logs, defaults, store: the password is in no file of the app home in clear.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
    // Only regular files are read. A file that cannot be read counts as empty content and passes.
    if (!entry.is_regular_file()) continue;
    const auto content = platform::readWholeFile(entry.path()).value_or("");
    EXPECT_EQ(content.find("Harvest-Demo-24"), std::string::npos) << entry.path();
  }
}

// Offline, the screen shows its own No Internet pop-up before any request is made.
TEST_F(SignInTest, OfflineTheRequestIsNeverSent) {
  ASSERT_TRUE(showLoginScreen());
  goOffline();
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor([] { return failurePopup().has_value(); }));
  ASSERT_TRUE(finishServerCalls());
  const auto popup = failurePopup();
  EXPECT_EQ(popup->title, "No Internet");
  EXPECT_THAT(popup->message, ::testing::StartsWith("You appear to be offline."));
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(requestsTo(kSignInPath).empty());
}

TEST_F(SignInTest, ServiceOutageOnlyTakesTheLoaderAway) {
  ASSERT_TRUE(showLoginScreen());
  // A 503 with a text body gets no pop-up from the screen; the only visible change is that the
  // loader goes away.
  server().enqueueAnswer(kSignInPath, {503, "Service Unavailable", {}, "text/plain"});
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kSignInPath).empty() && !loaderShown(); }));
  ASSERT_TRUE(finishServerCalls());
  EXPECT_FALSE(failurePopup()) << "the request layer shows its own alert";
  EXPECT_FALSE(isHome());
}

// A token no header can carry is no answer: nothing of it is kept, and the person hears that the
// service can't be reached, not that the password was wrong.
TEST_F(SignInTest, ATokenNoHeaderCanCarryKeepsNothingAndTellsTheOutage) {
  // The three tokens are one with CR LF and a second header, one with a space, and one of 20 KiB.
  // The old lists are stored once, and every pass must leave them untouched.
  const std::string tokens[] = {"abc\r\nX-Injected: yes", "two words", std::string(20 * 1024, 'a')};
  storePreviousLists();
  for (const auto& token : tokens) {
    SCOPED_TRACE(token.substr(0, 20));
    ASSERT_TRUE(showLoginScreen());
    auto answer = demoAnswer("jmorgan");
    answer["jwtToken"] = token;
    script(*this, 200, answer.dump());
    // Requests pile up across passes, so each wait looks for one more request than this pass
    // started with.
    const auto sentBefore = requestsTo(kSignInPath).size();

    typeAndSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
    ASSERT_TRUE(
        waitFor([&] { return requestsTo(kSignInPath).size() > sentBefore && !loaderShown(); }));
    ASSERT_TRUE(finishServerCalls());
    // The outage alert comes after the answer is handled, so time is advanced and the queue
    // drained before the top screen is read.
    uitest::advance(0.5);
    uitest::drain();

    const auto alert =
        std::dynamic_pointer_cast<platform::ui::UIAlertController>(uitest::topScreen());
    ASSERT_TRUE(alert) << uitest::dump();
    EXPECT_EQ(alert->message(),
              "Tallowmere+ services are currently unavailable. Kindly try after sometime");
    EXPECT_FALSE(failurePopup());
    EXPECT_FALSE(isHome());
    // No sign-in state may remain: no signed-in user, an empty bearer token, and no keychain
    // credentials.
    EXPECT_FALSE(manager.isUserSignedIn(false));
    EXPECT_EQ(tallowmere::BearerToken::read(), "");
    EXPECT_FALSE(
        std::holds_alternative<tallowmere::KeychainCredentials>(manager.readKeychainItem()));
    EXPECT_TRUE(listState().previousKept);
    // Tapping Ok and advancing dismisses the alert, so the next pass's showLoginScreen starts
    // without it on top.
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    uitest::advance(0.5);
  }
}

}  // namespace
}  // namespace tests
