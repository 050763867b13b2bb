/*
 * End-to-end checks of the program in its terminal front end, run as a separate process against a
 * demo dev server, each test with a fresh temporary home. The fixture builds the command line that
 * points the program at the demo server. `run` replays a whole script, while `ProgramSession` and
 * `ProgramWalk` drive an interactive run, waiting for listed items and sending commands. Tests
 * judge a run by its transcript, the server's log of requests, the settings the program stored and
 * the snapshot files it wrote. `storeEarlierSignIn` must run before a session is started, so that
 * the run finds an earlier sign-in.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"
#include "devserver/IdentityProvider.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/AuthorizeRedirect.h"
#include "tests/support/CodeImages.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// What the front end's heading line names once the user is home.
constexpr const char* kHomeScreen = "Tallowmere.ContainerViewController";
// What the heading line names while the sign-in screen is shown; tests check for it to tell
// whether a run fell back to signing in.
constexpr const char* kSignInScreen = "Tallowmere.LoginViewController";
// Home's menu button and the side menu's sign-out icon, as the front end lists them.
constexpr const char* kMenuButton = R"(\n ?(\d+) \[<menu>\]\n)";
// Group 1 captures the item number that is then put after a command such as "tap".
constexpr const char* kSignOutIcon = R"(\n ?(\d+) UIImageView <sign-out>\n)";

// The screens the front end printed, one text each: a screen starts at its controller's name.
std::vector<std::string> screensShown(const std::string& output) {
  // Splits on "Tallowmere." and drops any text before the first name. For example,
  // "xTallowmere.A\nfoo\nTallowmere.B\n" gives "Tallowmere.A\nfoo\n" and "Tallowmere.B\n". Empty
  // output gives no screens.
  std::vector<std::string> screens;
  std::size_t at = output.find("Tallowmere.");
  while (at != std::string::npos) {
    // After the first name, only a name at the start of a line begins a new screen, so a name
    // quoted inside a line stays part of its screen.
    const auto next = output.find("\nTallowmere.", at);
    // The length next + 1 - at keeps the newline with the screen it ends. When there is no later
    // screen, npos as the length takes the rest of the output.
    screens.push_back(output.substr(at, next == std::string::npos ? next : next + 1 - at));
    at = next == std::string::npos ? next : next + 1;
  }
  return screens;
}

// The first screen from `from` on that shows `text`; the end when none does.
std::vector<std::string>::const_iterator firstShowing(const std::vector<std::string>& screens,
                                                      std::vector<std::string>::const_iterator from,
                                                      const std::string& text) {
  // `from` is included, so an iterator from an earlier call can be passed on to find a later
  // screen, possibly the same one. When `from` is the end, the end is returned.
  return std::find_if(from, screens.end(), [&](const std::string& screen) {
    return screen.find(text) != std::string::npos;
  });
}

// The program itself, in its terminal front end, against the demo server.
class ProgramEndToEndTest : public ::testing::Test {
 protected:
  // Skipping here, rather than failing, keeps a machine with no route from reporting failures the
  // program itself would cause by not sending anything.
  void SetUp() override {
    // The app sends nothing while the machine has no way out, loopback or not.
    if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
  }

  std::vector<std::string> arguments() const {
    // The one demo URL serves both as the service and as the graph endpoint, and snapshots go
    // under the temporary home, where the tests look for them.
    const auto server = demo.url("");
    return {"--home",           home.path().string(),
            "--service-url",    server,
            "--tenant",         DemoDevServer::tenantCode(),
            "--graph-endpoint", server,
            "--snapshot-dir",   (home.path() / "snaps").string()};
  }
  // Runs the lines as the program's script.
  ProgramRun run(const std::vector<std::string>& lines) {
    // Each call rewrites walk.txt, so a second `run` in one test replaces the first script.
    const auto script = home.path() / "walk.txt";
    std::ofstream file(script);
    for (const auto& line : lines) file << line << '\n';
    file.close();
    auto withScript = arguments();
    // --script goes after the usual options, so the program starts exactly as in an interactive
    // session but reads its commands from the file.
    withScript.insert(withScript.end(), {"--script", script.string()});
    return runProgram(withScript);
  }
  // What the output shows after the last line that ran a command matching `command`.
  static std::string afterLast(const std::string& output, const std::string& command) {
    // `command` is a regular expression, as in "tap \d+", and is not escaped. Every match is
    // visited and only the text from the last one is kept. Without a match the result is empty.
    const std::regex line("> " + command + "\n");
    std::string shown;
    for (std::sregex_iterator at(output.begin(), output.end(), line), end; at != end; ++at) {
      shown = output.substr(at->position(0));
    }
    return shown;
  }

  // What an earlier run left: the settings, the session and the keychain item.
  void storeEarlierSignIn() {
    // Resets the shared manager first, so nothing left in this test process leaks into the
    // settings written below.
    tallowmere::AppManager::shared().resetForTesting();
    tallowmere::setServiceUrl(demo.server().baseURL());
    auto& defaults = platform::UserDefaults::standard();
    // The same service URL and tenant that `arguments` passes are stored, so that the stored
    // session belongs to the server the run talks to.
    defaults.setString("ServiceUrl", demo.server().baseURL());
    defaults.setString("TenantCode", DemoDevServer::tenantCode());
    tallowmere::LoginDetails user;
    user.userId = 1001;
    user.userName = "jmorgan";
    user.jwtToken = "from-an-earlier-run";
    // Saves the user together with the demo password. The tests that go home after this expect one
    // ValidateAppUser request, with no sign-in screen shown.
    tallowmere::AppManager::shared().saveUser(user, "jmorgan",
                                              DemoDevServer::demoPassword("jmorgan"));
  }

  TempHome home;
  DemoDevServer demo;
};

// Only "quit" is scripted. The run asks once for app versions and never validates a user, since
// the fresh home has no stored session.
TEST_F(ProgramEndToEndTest, AFreshHomeReachesTheSignInScreen) {
  // The front end runs a command once the first screen has settled.
  const auto result = run({"quit"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr(kSignInScreen));
  EXPECT_EQ(demo.server().requestsTo("AppConfig/GetAppVersions").size(), 1u);
  EXPECT_TRUE(demo.server().requestsTo("user/ValidateAppUser").empty());
}

TEST_F(ProgramEndToEndTest, AnOptionThatIsNoUtf8IsRefusedAndNothingIsStored) {
  const auto preferences = home.path() / "Library" / "Preferences";
  // The preferences folder is removed first, so the check below shows that nothing at all was
  // written, not just that nothing changed.
  std::filesystem::remove_all(preferences);
  const auto result = runProgram(
      {"--home", home.path().string(), "--service-url", demo.url(""), "--tenant", "TALL\xe9"});
  // Exit code 2 marks a refused option, as opposed to the 0 of a normal quit.
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_THAT(result.output, HasSubstr("--tenant must be UTF-8 text"));
  EXPECT_FALSE(std::filesystem::exists(preferences)) << "not even the service URL is kept";
}

TEST_F(ProgramEndToEndTest, AStoredSignInGoesHomeWhereTheMenuOpensAndCloses) {
  // With a stored sign-in the run goes home directly. Home is recognised by its service-center
  // line and by "Recent Searches".
  storeEarlierSignIn();
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  // Home, a snapshot of it, then the menu opened by its button and closed on its backdrop.
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(100 Minneapolis Branch \(SC101\))"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Recent Searches"));
  const auto menuButton = walk.lastItem(R"(\[<menu>\])");
  ASSERT_FALSE(menuButton.empty()) << walk.lastListing();
  walk.send("snap home.png");
  walk.send("tap " + menuButton);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(Jamie Morgan \(E1001\))"));
  EXPECT_THAT(walk.lastListing(), HasSubstr("Manage Offline Data"));
  // The bare UIView listed while the menu is open is its backdrop; tapping it is what closes the
  // menu.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) UIView\n)", "tap"));
  // The backdrop closes it: the menu button is no longer covered.
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n ?\d+ \[<menu>\]\n)"));
  EXPECT_THAT(walk.lastListing(), Not(HasSubstr("Jamie Morgan")));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, Not(HasSubstr(kSignInScreen)));
  // One ValidateAppUser request: the stored credentials are checked once at start-up.
  EXPECT_EQ(demo.server().requestsTo("user/ValidateAppUser").size(), 1u);

  const auto snapshot = this->home.path() / "snaps" / "home.png";
  ASSERT_TRUE(std::filesystem::exists(snapshot)) << result.output;
  // A size over 1000 bytes shows that an image was written, not an empty or cut-off file.
  EXPECT_GT(std::filesystem::file_size(snapshot), 1000u);
}

TEST_F(ProgramEndToEndTest, FormsEngineFilesReplacedByDevicesOrAPipeAreKeptAsideOnTheWayHome) {
  storeEarlierSignIn();
  const auto formData = home.path() / "Library" / "Application Support" / "FormData";
  std::filesystem::create_directories(formData);
  // Symlinks to endless devices and a FIFO stand where the forms engine keeps its JSON. The run
  // must still reach home and exit 0, which means it did not block or read forever.
  std::filesystem::create_symlink("/dev/zero", formData / "Launches.json");
  std::filesystem::create_symlink("/dev/urandom", formData / "OfflineUnits.json");
  // mkfifo returns 0 on success. The 0600 mode limits the pipe to the owner.
  ASSERT_EQ(::mkfifo((formData / "PendingOfflineWork.json").c_str(), 0600), 0);
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Recent Searches"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Only Launches.json is checked by its message and by its moved-aside name with ".damaged-" in
  // it.
  EXPECT_THAT(result.output, HasSubstr("FormData/Launches.json is damaged; moved aside to"));
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(formData)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      aside.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(aside, Contains(testing::StartsWith("Launches.json.damaged-")));
}

// With offline work waiting, the menu's Offline Sync hands over to the forms engine, whose screen
// lists that work; closing it leaves the sync-offline screen.
TEST_F(ProgramEndToEndTest, TheMenusOfflineSyncShowsTheWorkWaitingToBeSent) {
  // A JSON array with one entry, which the sync screen must count as "1 item" and list by its
  // text.
  storeEarlierSignIn();
  const auto formData = home.path() / "Library" / "Application Support" / "FormData";
  std::filesystem::create_directories(formData);
  // The temporary stream is flushed and closed at the end of this statement, before the program
  // starts.
  std::ofstream(formData / "PendingOfflineWork.json") << R"(["Unit Forms for N10001"])";
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.act(kMenuButton, "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("Offline Sync"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(
      R"(Offline Synchronisation[\s\S]*1 item of offline work is waiting to be[\s\S]*)"
      R"(Unit Forms for N10001)"));
  walk.send("snap offline-sync.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Close\]\n)", "tap"));
  // Closing the forms engine's screen leaves the program on its own sync-offline screen.
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Sync Offline Data"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "offline-sync.png"));
}

TEST_F(ProgramEndToEndTest, AServiceCenterChosenFromHomeShowsOnHome) {
  storeEarlierSignIn();
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  // Home's edit icon, company 200, then its service center in Houma.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) UIImageView <edit>\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("200"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("Houma Branch"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Recent Searches"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Parses the whole transcript into screens: the choice screen must have appeared, and the last
  // screen printed must show the new center.
  const auto screens = screensShown(result.output);
  const auto choice = firstShowing(screens, screens.begin(), "Company & Service Center");
  ASSERT_NE(choice, screens.end()) << result.output;
  EXPECT_THAT(screens.back(), HasSubstr("200 Houma Branch (SC203)")) << result.output;
  // Reloading reads what the program process stored, not this test's own cached values.
  platform::UserDefaults::standard().reload();
  EXPECT_EQ(platform::UserDefaults::standard().string(keys::DefaultServiceCenter), "SC203");
}

TEST_F(ProgramEndToEndTest, TheTypedDemoUserGoesHomeAndLaterSignsInOfflineWithoutTheServer) {
  // A run that acts on each item found before it signs in by typing.
  const auto signIn = [this](const std::vector<std::pair<std::string, std::string>>& before) {
    ProgramSession app(arguments());
    EXPECT_TRUE(app.started());
    ProgramWalk walk(app);
    for (const auto& [item, command] : before) {
      if (!::testing::Test::HasFatalFailure()) walk.act(item, command);
    }
    if (!::testing::Test::HasFatalFailure()) walk.signIn("jmorgan");
    walk.send("quit");
    return app.finish();
  };
  // No steps before signing in: a fresh home starts at the sign-in screen.
  const auto online = signIn({});
  ASSERT_EQ(online.exitCode, 0) << online.output;
  // After the last tap (the sign-in button), the output reaches home.
  EXPECT_THAT(afterLast(online.output, R"(tap \d+)"), HasSubstr(kHomeScreen)) << online.output;
  // The transcript repeats the password as the screen shows it.
  const std::string password = DemoDevServer::demoPassword("jmorgan");
  std::string dots;
  // One bullet per password character: the transcript echoes a typed password as masked dots of
  // equal length, while the user name is echoed as typed.
  for (std::size_t i = 0; i < password.size(); ++i) dots += "\u2022";
  EXPECT_THAT(online.output, ::testing::Not(HasSubstr(password)));
  EXPECT_THAT(online.output, ::testing::ContainsRegex("> type [0-9]+ " + dots + "\n"));
  EXPECT_THAT(online.output, ::testing::ContainsRegex("> type [0-9]+ jmorgan\n"));
  const auto sent = demo.server().requestsTo("user/ValidateAppUser");
  ASSERT_EQ(sent.size(), 1u);
  // The single validation request names the typed user.
  EXPECT_EQ((*sent[0].json)["UserName"], "jmorgan");

  // The offline switch of the settings screen (a stand-in so far) is turned on between runs.
  auto& defaults = platform::UserDefaults::standard();
  // Reload first to see what the online run saved. The session's UserId must be there for the
  // offline sign-in to have anything to check against.
  defaults.reload();
  ASSERT_TRUE(defaults.holdsInteger(keys::UserId));
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  // Synchronize writes the flag out so that the next program process reads it.
  defaults.synchronize();

  // Offline, home comes at once; the menu's sign-out, then the typed sign-in again.
  const auto offline =
      signIn({{kMenuButton, "tap"}, {kSignOutIcon, "tap"}, {R"(\n ?(\d+) \[Yes\]\n)", "tap"}});
  ASSERT_EQ(offline.exitCode, 0) << offline.output;
  const auto screens = screensShown(offline.output);
  ASSERT_FALSE(screens.empty());
  // Home comes first, and the sign-in screen is looked for only from home on, which proves that
  // the sign-out happened after home was reached.
  const auto home = firstShowing(screens, screens.begin(), kHomeScreen);
  const auto signedOut = firstShowing(screens, home, kSignInScreen);
  ASSERT_NE(signedOut, screens.end()) << "the menu signs out: " << offline.output;
  EXPECT_THAT(afterLast(offline.output, R"(tap \d+)"), HasSubstr(kHomeScreen)) << offline.output;
  // Still one validation request in total: the offline sign-in did not reach the server.
  EXPECT_EQ(demo.server().requestsTo("user/ValidateAppUser").size(), 1u)
      << "offline, the stored credentials let the user in without asking the server";
}

TEST_F(ProgramEndToEndTest, AnAzureSignInByScriptGoesHome) {
  ProgramSession session(arguments());
  ASSERT_TRUE(session.started());
  // The button is listed once the sign-in screen has its environment and nothing covers it.
  const auto button = session.waitFor(std::regex(R"( (\d+) \[Sign in with Microsoft\]\n)"));
  ASSERT_TRUE(button) << session.output();
  // Output offsets like this one make each later wait look only at text printed after the command,
  // so an earlier listing cannot satisfy it.
  const auto tapped = session.output().size();
  session.send("tap " + (*button)[1]);
  const auto address =
      session.waitFor(std::regex(R"(Open this address in a browser to sign in: (\S+)\n)"), tapped);
  ASSERT_TRUE(address) << session.output();

  // The browser's part: the demo server signs its Azure AD user in and redirects to the app.
  const auto redirect = followAuthorizeURL((*address)[1]);
  ASSERT_FALSE(redirect.empty());
  const auto opened = session.output().size();
  // "open" hands the redirect URL to the program, as the system would.
  session.send("open " + redirect);
  ASSERT_TRUE(session.waitFor(std::regex(kHomeScreen), opened)) << session.output();
  session.send("quit");
  const auto result = session.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  const auto sent = demo.server().requestsTo("user/ValidateAppUser");
  ASSERT_EQ(sent.size(), 1u);
  // The validation request marks the user as coming from Azure AD and names the identity
  // provider's user principal.
  EXPECT_EQ((*sent[0].json)["IsAzureAD"], true);
  EXPECT_EQ((*sent[0].json)["UserName"],
            tallowmere::devserver::IdentityProvider::kUserPrincipalName);
}

TEST_F(ProgramEndToEndTest, ASearchByUnitNumberOpensTheUnitAndShowsUnderRecentSearches) {
  storeEarlierSignIn();
  ProgramSession session(arguments());
  ASSERT_TRUE(session.started());
  // Home's "Search by" list: its item number and its Unit # row.
  const auto criteria = session.waitFor(
      std::regex(R"( (\d+) table, [^\n]*\n(?:     row[^\n]*\n)*?     row (\d+) "U" "Unit #")"));
  ASSERT_TRUE(criteria) << session.output();
  const auto table = (*criteria)[1];
  // The search field is taken only from a listing that has Search Results above it, so the field
  // on home does not match.
  const std::regex searchField(R"(Search Results[\s\S]*? (\d+) text field[^\n]*"Search")");

  auto from = session.output().size();
  session.send("row " + table + " " + (*criteria)[2]);
  const auto field = session.waitFor(searchField, from);
  ASSERT_TRUE(field) << session.output();
  from = session.output().size();
  session.send("type " + (*field)[1] + " N1000");
  // The results table must say "of 9" and have N10001 in a row; groups give the table and that
  // row.
  const auto units = session.waitFor(
      std::regex(R"( (\d+) table, rows 1-\d+ of 9\n     row (\d+) [^\n]*"N10001")"), from);
  ASSERT_TRUE(units) << "nine units of company 100: " << session.output();
  session.send("snap search.png");
  from = session.output().size();
  session.send("row " + (*units)[1] + " " + (*units)[2]);
  // The unit's screen shows its serial number.
  ASSERT_TRUE(session.waitFor(std::regex(R"("Serial #" "OAK0WSMSFW8")"), from)) << session.output();

  // Back home, the search leads the recent searches.
  from = session.output().size();
  // Two backs: from the unit to the results, then from the results to home.
  session.send("back");
  ASSERT_TRUE(session.waitFor(std::regex("Search Results"), from)) << session.output();
  from = session.output().size();
  session.send("back");
  // The search leads the list as row 1, with an age in seconds, where "second" may be singular or
  // plural.
  ASSERT_TRUE(session.waitFor(std::regex(R"(row 1 "N10001" "\d+ seconds? ago")"), from))
      << session.output();

  // A serial number that no unit has shows the no-match panel.
  const auto serialCriterion = session.waitFor(
      std::regex(R"( (\d+) table, [^\n]*\n(?:     row[^\n]*\n)*?     row (\d+) "S" "Serial #")"),
      from);
  ASSERT_TRUE(serialCriterion) << session.output();
  from = session.output().size();
  session.send("row " + (*serialCriterion)[1] + " " + (*serialCriterion)[2]);
  const auto serialField = session.waitFor(searchField, from);
  ASSERT_TRUE(serialField) << session.output();
  from = session.output().size();
  session.send("type " + (*serialField)[1] + " ZZZ-NONE");
  // The app runs on while the test reads: the panel shows once the look-ups have answered.
  ASSERT_TRUE(session.waitFor(std::regex("No match found!"), from)) << session.output();
  session.send("snap no-match.png");
  session.send("quit");
  const auto result = session.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  // The count of look-ups covers both searches of this run, "N1000" and "ZZZ-NONE".
  EXPECT_EQ(demo.server().requestsTo("Equipment/FindUnitNumbers").size(), 4u)
      << "one look-up per keystroke from the second on (the demo limit is 2)";
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "search.png"));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "no-match.png"));
}

TEST_F(ProgramEndToEndTest, HomesBarcodeScanReadsADemoUnitsLabelAndSearchesForIt) {
  storeEarlierSignIn();
  const auto label = home.path() / "label.png";
  // Writes a Code 128 image holding "TM0000001", to be handed to the camera.
  ASSERT_TRUE(writeCodeImage(label, "Code128", "TM0000001"));
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  // Home's "Search by" table, its Barcode Scan row; the camera asks for access and gets it.
  ASSERT_NO_FATAL_FAILURE(walk.pickRow(R"(B" "Barcode Scan)"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Scan the barcode on the item"));
  walk.send("snap scanner.png");
  // "scan" feeds the image to the running camera, as if the label were in front of it.
  walk.send("scan " + label.string());
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Search Results"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const auto screens = screensShown(result.output);
  const auto scanner = firstShowing(screens, screens.begin(), "Scan the barcode on the item");
  ASSERT_NE(scanner, screens.end()) << result.output;
  // The transcript reports which symbology and text the camera was shown.
  EXPECT_THAT(result.output, HasSubstr("Showed the camera Code 128 \"TM0000001\"."));
  // Home again, then the search screen over it.
  const auto search = std::find_if(scanner, screens.end(), [](const std::string& screen) {
    return screen.find("Search") != std::string::npos &&
           screen.find("Recent Searches") == std::string::npos &&
           screen.find("Scan the barcode") == std::string::npos;
  });
  EXPECT_NE(search, screens.end()) << result.output;
}

// Two labels one above the other, as on a yard's label sheet: read, not the end of the program.
TEST_F(ProgramEndToEndTest, AnImageOfStackedLabelsIsReadWithoutACameraRunning) {
  const auto labels = home.path() / "labels.png";
  // Two codes are drawn one above the other on an 800 by 600 image.
  ASSERT_TRUE(writeStackedCodesImage(labels, {{"Code128", "TM0000002"}, {"EAN13", "4006381333931"}},
                                     800, 600));
  // No stored sign-in, so no camera is running. The scan must be answered with a message and not
  // end the program, and the quit after it must still run.
  const auto result = run({"scan " + labels.string(), "quit"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Both codes are named, in their order from top to bottom.
  EXPECT_THAT(result.output, HasSubstr("Nothing happened: no camera is running (it shows Code 128 "
                                       "\"TM0000002\", EAN-13 \"4006381333931\")."));
}

TEST_F(ProgramEndToEndTest, AMultipleCycleCountOfThreeScannedUnitsIsRecordedByTheServer) {
  storeEarlierSignIn();
  const std::vector<std::pair<std::string, std::string>> units = {
      {"TM0000001", "N10001"}, {"TM0000002", "N10002"}, {"TM0000003", "N10003"}};
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  // Menu, Cycle Count, then its Multiple Scan mode.
  ASSERT_NO_FATAL_FAILURE(walk.act(kMenuButton, "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("Cycle Count"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Multiple Scan\]\n)", "tap"));
  for (const auto& [code, unit] : units) {
    const auto label = home.path() / (unit + ".png");
    ASSERT_TRUE(writeCodeImage(label, "Code128", code));
    walk.send("scan " + label.string());
    // Each scan is awaited before the next label is written and scanned, so the three reads stay
    // in order.
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Showed the camera Code 128 \"" + code + "\"."));
  }
  walk.send("snap multiple-scan.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[FINISH SCAN\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(Scanned \(3 items\))"));
  walk.send("snap summary.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[SUBMIT SCAN\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(3 Items submitted successfully\.)"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The transcript's own wording, "3 Item scanned", is matched as it stands.
  EXPECT_THAT(result.output, HasSubstr("3 Item scanned successfully"));
  EXPECT_THAT(result.output, HasSubstr("Scanned (3 items)"));
  EXPECT_THAT(result.output, HasSubstr("3 Items submitted successfully."));
  std::vector<std::string> counted;
  // The server's cycle counts must be the three units in scan order, each tagged with the office
  // of the user's service center.
  for (const auto& count : demo.server().cycleCounts()) {
    counted.push_back(count.unitNo);
    EXPECT_EQ(count.appCurrentOffice, "EO-101-YARD") << "the office of the user's service center";
  }
  EXPECT_THAT(counted, ::testing::ElementsAre("N10001", "N10002", "N10003")) << result.output;
  for (const char* snapshot : {"multiple-scan.png", "summary.png"}) {
    EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / snapshot)) << snapshot;
  }
}

// On the add-equipment form: picks the demo customer and model from their lists, types the
// serial number unless the form offers it already, saves, and says Yes to the new unit QA0000n.
// `from`: where the output stood before the form was opened.
void addOnTheForm(ProgramSession& session, std::size_t from, const std::string& serial,
                  bool serialOffered, const std::string& unitNo) {
  // The form alone on screen: its table is the first item (not so while it slides in).
  const auto customer = session.waitFor(
      std::regex(R"(\n 1 table, rows \d+-\d+ of 18\n(?:     row[^\n]*\n)*)"
                 R"( *(\d+) text field, empty, placeholder "Search by Customer Name or Code"\n)"),
      from);
  // Every wait below starts at an offset, so that a listing from before the latest action cannot
  // match.
  ASSERT_TRUE(customer) << session.output();
  // Each look-up box offers its list; the first entry is picked.
  const auto pick = [&](const std::string& field, const std::string& text,
                        const std::string& entry) {
    // The pick lambda returns false, rather than asserting, when its list does not show, so the
    // caller's ASSERT can report the output.
    const auto typed = session.output().size();
    session.send("type " + field + " " + text);
    const auto list = session.waitFor(
        std::regex(R"(\n *(\d+) table, rows 1-\d+ of \d+\n     row 1 ")" + entry + "\""), typed);
    if (!list) return false;
    session.send("row " + (*list)[1] + " 1");
    return true;
  };
  ASSERT_TRUE(pick((*customer)[1], "Granite", "C10001 - Granite Valley Construction"))
      << session.output();
  // The model box is looked for only after the customer was picked.
  const auto picked = session.output().size();
  const auto model = session.waitFor(
      std::regex(R"(\n *(\d+) text field, empty, placeholder "Model Code"\n)"), picked);
  ASSERT_TRUE(model) << session.output();
  // Offset taken before the model is typed, so that the model details shown afterwards are within
  // the wait below.
  from = session.output().size();
  ASSERT_TRUE(pick((*model)[1], "T5100", R"(OAK-T5100 \| T5100 Utility Tractor)"))
      << session.output();

  // The details of the model show; the form's table scrolls down to the serial box.
  const auto form = session.waitFor(
      std::regex(R"(OAK \(Oakvale Tractor Works\)[\s\S]*?\n *(\d+) table, rows \d+-\d+ of 18)"),
      from);
  ASSERT_TRUE(form) << session.output();
  from = session.output().size();
  // Row 16 of the form's 18-row table is chosen to bring the serial box into the listing.
  session.send("row " + (*form)[1] + " 16");
  // When the form was opened from a failed serial search, it must already hold that serial;
  // otherwise the empty box is typed into.
  if (serialOffered) {
    ASSERT_TRUE(session.waitFor(std::regex(" \\d+ text field \"" + serial + "\""), from))
        << "the form offers the serial number: " << session.output();
  } else {
    const auto box = session.waitFor(
        std::regex(R"(\n *(\d+) text field, empty, placeholder "Serial #"\n)"), from);
    ASSERT_TRUE(box) << session.output();
    session.send("type " + (*box)[1] + " " + serial);
  }
  from = session.output().size();
  // "return" ends the editing before the save button is looked for.
  session.send("return");
  session.send("snap add-equipment.png");
  const auto save = session.waitFor(std::regex(R"(\n *(\d+) \[Add Equipment\]\n)"), from);
  ASSERT_TRUE(save) << session.output();
  from = session.output().size();
  session.send("tap " + (*save)[1]);
  // The confirmation must name the expected new unit before its Yes is tapped.
  const auto yes = session.waitFor(
      std::regex(R"(Equipment Added[\s\S]*?Unit #\s+)" + unitNo + R"([\s\S]*?\n *(\d+) \[Yes\])"),
      from);
  ASSERT_TRUE(yes) << session.output();
  session.send("snap equipment-added.png");
  from = session.output().size();
  session.send("tap " + (*yes)[1]);
  // The unit's own screen then shows both the unit number and the serial.
  ASSERT_TRUE(session.waitFor(std::regex(unitNo + R"([\s\S]*?)" + serial), from))
      << "the new unit's screen: " << session.output();
}

TEST_F(ProgramEndToEndTest, EquipmentAddedFromTheMenuOpensAsANewUnit) {
  storeEarlierSignIn();
  ProgramSession session(arguments());
  ASSERT_TRUE(session.started());
  // Home's menu button, then the menu's "Add Equipment" row.
  const auto menu = session.waitFor(std::regex(R"(\n *(\d+) \[<menu>\]\n)"));
  ASSERT_TRUE(menu) << session.output();
  // Offset before the tap, so the menu's table is found in the listing that follows.
  const auto from = session.output().size();
  session.send("tap " + (*menu)[1]);
  const auto addRow = session.waitFor(
      std::regex(
          R"(\n *(\d+) table, rows[^\n]*\n(?:     row[^\n]*\n)*?     row (\d+) "Add Equipment")"),
      from);
  ASSERT_TRUE(addRow) << session.output();
  // The offset from before the row is passed on, so addOnTheForm sees the form from the moment it
  // opened.
  const auto opening = session.output().size();
  session.send("row " + (*addRow)[1] + " " + (*addRow)[2]);
  ASSERT_NO_FATAL_FAILURE(addOnTheForm(session, opening, "SN-E2E-0001", false, "QA00001"));
  session.send("quit");
  const auto result = session.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  // Exactly one quick-add, with the typed serial and the customer code of the picked entry.
  const auto added = demo.server().requestsTo("Equipment/QuickAddEquipment");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ((*added[0].json)["SerialNo"], "SN-E2E-0001");
  EXPECT_EQ((*added[0].json)["Customer"], "C10001");
  const auto opened = demo.server().requestsTo("Equipment/getEquipmentConfigurationByUnit");
  ASSERT_FALSE(opened.empty());
  // The last configuration request is for the new unit, opened after its Yes.
  EXPECT_EQ((*opened.back().json)["UnitNo"], "QA00001");
  for (const char* snapshot : {"add-equipment.png", "equipment-added.png"}) {
    EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / snapshot)) << snapshot;
  }
}

TEST_F(ProgramEndToEndTest, ASerialWithoutAMatchIsAddedFromThePanelAndThenFound) {
  storeEarlierSignIn();
  ProgramSession session(arguments());
  ASSERT_TRUE(session.started());
  const auto criteria = session.waitFor(std::regex(
      R"(\n *(\d+) table, [^\n]*\n(?:     row[^\n]*\n)*?     row (\d+) "S" "Serial #")"));
  ASSERT_TRUE(criteria) << session.output();
  const std::regex searchField(R"(Search Results[\s\S]*? (\d+) text field[^\n]*"Search")");
  // Chooses the Serial # criterion and types into the search field that follows. It returns false
  // when no field shows, so each caller's ASSERT can print the output.
  const auto searchSerial = [&](const std::string& serial) {
    const auto from = session.output().size();
    session.send("row " + (*criteria)[1] + " " + (*criteria)[2]);
    const auto field = session.waitFor(searchField, from);
    if (!field) return false;
    session.send("type " + (*field)[1] + " " + serial);
    return true;
  };

  // No unit has the serial number: the panel offers to add one with it.
  auto from = session.output().size();
  ASSERT_TRUE(searchSerial("SN-NEW-4242")) << session.output();
  ASSERT_TRUE(session.waitFor(std::regex("No match found!"), from)) << session.output();
  // The no-match panel offers adding equipment with the serial that was searched for.
  const auto option = session.waitFor(
      std::regex(R"(\n *(\d+) UIView "Add New Equipment with this Serial #")"), from);
  ASSERT_TRUE(option) << session.output();
  from = session.output().size();
  session.send("tap " + (*option)[1]);
  // Opened from the panel, the form already holds the serial, hence true.
  ASSERT_NO_FATAL_FAILURE(addOnTheForm(session, from, "SN-NEW-4242", true, "QA00001"));

  // Back home (only home is left behind the new unit), the same search finds the unit.
  from = session.output().size();
  // One back is enough, since only home lies behind the new unit's screen.
  session.send("back");
  ASSERT_TRUE(session.waitFor(std::regex("Recent Searches"), from)) << session.output();
  from = session.output().size();
  ASSERT_TRUE(searchSerial("SN-NEW-4242")) << session.output();
  // The repeated search now lists the added unit as row 1, which means the server kept it.
  ASSERT_TRUE(session.waitFor(std::regex(R"(     row 1 [^\n]*"QA00001")"), from))
      << "the server kept the unit: " << session.output();
  session.send("snap found.png");
  session.send("quit");
  const auto result = session.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Still exactly one quick-add: searching again added nothing.
  const auto added = demo.server().requestsTo("Equipment/QuickAddEquipment");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ((*added[0].json)["SerialNo"], "SN-NEW-4242");
}
}  // namespace
}  // namespace tests
