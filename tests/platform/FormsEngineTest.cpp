/*
 * Exercises the shared forms engine and its shared repository configuration, which the fixture
 * resets before and after every test. Each test runs with a temporary home and a UI test
 * environment. Helpers turn the engine's callback APIs into blocking calls: the callback raises a
 * Signal and the helper waits on it, so results can be read in order. The tests cover the pending
 * offline work file and its races with syncs and with other processes, start-up answers and the
 * screens each launch shows, offline unit preparation, the run journal, the two erases, colour
 * parsing and analytics request checks. Some tests block the engine's queue inside a callback to
 * fix the order of events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormDataFolder.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/FormsAnalyticsRequest.h"
#include "platform/forms/HexColor.h"
#include "platform/forms/QuillmoorDelegate.h"
#include "platform/forms/QuillmoorEngineServerConfig.h"
#include "platform/forms/QuillmoorFormsViewController.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/OtherInstance.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"

namespace {

using nlohmann::json;
using platform::forms::FormDataFolder;
using platform::forms::FormManager;
using platform::forms::FormRepositoryConfiguration;
using platform::forms::QuillmoorNavigationController;
namespace uitest = platform::ui::testing;

// Names the requirements it was called with.
class RecordingDelegate : public platform::forms::QuillmoorDelegate {
 public:
  // Each recording override appends its own name in call order. The logging overrides with empty
  // bodies append nothing, so a test can compare the whole list exactly.
  std::vector<std::string> calls;
  // The screen passed to the latest didExitForms. It is compared with the navigation controller
  // the forms were started on.
  Screen exitedFrom;

  void didExitForms(const Screen& from) override {
    exitedFrom = from;
    calls.push_back("didExitForms");
  }
  void toggleMenu() override { calls.push_back("toggleMenu"); }
  void resendEmail(const Screen&, const std::string&, const std::string&,
                   const std::string&) override {
    calls.push_back("resendEmail");
  }
  void generateToken(TokenCompletion) override { calls.push_back("generateToken"); }
  void updateUnitConfigInfo() override { calls.push_back("updateUnitConfigInfo"); }
  void setOrientationLocked(bool) override { calls.push_back("setOrientationLocked"); }
  void setDeviceOrientation(int) override { calls.push_back("setDeviceOrientation"); }
  void logSystemDiagnosis(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {}
  void logErrorDiagnosis(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
  void logUserEvent(const std::string&) override {}
  void formsDidLoad(const json&) override {}
  void hostVersionRequested() override {}
  void formsDidUnload(const json&) override {}
  void logScreenView(const std::string&) override {}
  void logEvent(const std::string&, const std::string&) override {}
  void tokenRenewed() override {}
  void logFormsAnalytics(const platform::forms::FormsAnalyticsRequest& request) override {
    // The kind number is appended so a test can tell which request reached the delegate, e.g.
    // "logFormsAnalytics 25".
    calls.push_back("logFormsAnalytics " + std::to_string(request.kind));
  }
};

// Holds what startEngine's completion passed, plus the id of the thread it ran on. Tests use the
// thread id to check that the answer did not arrive on the caller's thread.
struct StartAnswer {
  std::shared_ptr<QuillmoorNavigationController> screens;
  std::string message;
  std::thread::id thread;
};

class FormsEngineTest : public ::testing::Test {
 protected:
  // Members are constructed before the constructor body, so this reset runs after home and ui
  // exist. The destructor's reset runs before they are destroyed.
  FormsEngineTest() { reset(); }
  ~FormsEngineTest() override { reset(); }

  // Clears only the engine's in-memory state and the configuration. Files already written stay,
  // which is how a test imitates a new process that finds earlier work on disk.
  static void reset() {
    engine().resetForTesting();
    configuration().reset();
  }
  static FormManager& engine() { return FormManager::sharedInstance(); }
  static FormRepositoryConfiguration& configuration() {
    return FormRepositoryConfiguration::sharedInstance();
  }

  // A forms service, client credentials and a signed-in user.
  static void configureService() {
    // Fills the base URL, the client credentials (id, secret key and tenant code), the user id and
    // the access token. Each start case undoes one of these to get one particular refusal.
    auto& settings = configuration();
    settings.baseUrl = "https://forms.example.test/";
    settings.clientCredentials = FormRepositoryConfiguration::TextMap{
        {"ClientId", "client-7"}, {"ClientSecretKey", "s3cret-key"}, {"TenantCode", "T01"}};
    settings.userId = "4711";
    settings.accessToken = "bearer-secret";
  }

  StartAnswer start() {
    // The completion below captures locals by reference. That is only valid because this function
    // waits for it before returning. If the wait fails, the test is marked failed and the default
    // answer, with null screens, is returned.
    engine().applyConfiguration(configuration());
    StartAnswer answer;
    tests::Signal answered;
    engine().startEngine([&](std::shared_ptr<QuillmoorNavigationController> screens, const json&,
                             const std::string& message) {
      answer = {std::move(screens), message, std::this_thread::get_id()};
      answered.raise();
    });
    EXPECT_TRUE(answered.wait());
    return answer;
  }

  bool pending() {
    bool answer = false;
    tests::Signal answered;
    // Blocks until the engine reports whether offline work is waiting. A failed wait marks the
    // test failed and returns false.
    engine().checkPendingOfflineWork([&](bool value) {
      answer = value;
      answered.raise();
    });
    EXPECT_TRUE(answered.wait());
    return answer;
  }

  // The pending work file as a person wrote it; its path.
  static std::string writtenByHand(const json& work) {
    const auto file = FormDataFolder::path() / FormDataFolder::pendingWorkFile;
    std::filesystem::create_directories(FormDataFolder::path());
    // The helper is expected to return a falsy value on success, so EXPECT_FALSE checks that the
    // write worked. The path is returned because console messages about the file begin with it.
    EXPECT_FALSE(platform::writeFileAtomically(file, work.dump()));
    return file.string();
  }

  // Prepares `units` for offline use, as the app hands them over, and waits for the answer.
  static void prepareForOffline(const json& units) {
    configuration().unitParameterList = units;
    engine().applyConfiguration(configuration());
    tests::Signal answered;
    engine().downloadForOffline([&](bool success, const json&, const std::string&) {
      EXPECT_TRUE(success);
      answered.raise();
    });
    // Waiting here keeps the completion's by-reference capture valid.
    ASSERT_TRUE(answered.wait());
  }

  bool sync() {
    bool answer = false;
    tests::Signal answered;
    // Blocks until the sync reports success or failure.
    engine().startOfflineSync([&](bool success) {
      answer = success;
      answered.raise();
    });
    EXPECT_TRUE(answered.wait());
    return answer;
  }

  static std::string fileText(std::string_view name) {
    // A missing file reads as an empty string. Parsing that with nlohmann::json throws, so callers
    // only parse files they expect to exist.
    return platform::readWholeFile(FormDataFolder::path() / name).value_or("");
  }

  tests::TempHome home;
  uitest::UITestEnvironment ui;
};

TEST_F(FormsEngineTest, PendingWorkLivesInItsFileAndSurvivesARestart) {
  EXPECT_FALSE(pending());
  engine().queueOfflineWork("Inspection for U-1");
  engine().queueOfflineWork("Delivery for U-2");
  EXPECT_EQ(json::parse(fileText(FormDataFolder::pendingWorkFile)),
            (json{"Inspection for U-1", "Delivery for U-2"}));

  engine().resetForTesting();  // what a new process remembers: only the files
  EXPECT_TRUE(pending());
  EXPECT_EQ(engine().pendingOfflineWork(),
            (std::vector<std::string>{"Inspection for U-1", "Delivery for U-2"}));
  // Only the check made after resetForTesting is counted, so the counter is part of the in-memory
  // state that was cleared.
  EXPECT_EQ(engine().pendingWorkChecks(), 1);
}

TEST_F(FormsEngineTest, WorkLeftByAnEarlierRunIsFound) {
  std::filesystem::create_directories(FormDataFolder::path());
  ASSERT_FALSE(platform::writeFileAtomically(
      FormDataFolder::path() / FormDataFolder::pendingWorkFile, R"(["Left behind"])"));
  EXPECT_TRUE(pending());
  ASSERT_FALSE(platform::writeFileAtomically(
      FormDataFolder::path() / FormDataFolder::pendingWorkFile, "not json"));
  // Unparsable text in the file reads as no pending work rather than as an error.
  EXPECT_FALSE(pending());
}

TEST_F(FormsEngineTest, SyncSendsThePendingWorkAndReportsSuccess) {
  engine().queueOfflineWork("Inspection for U-1");
  EXPECT_TRUE(sync());
  EXPECT_FALSE(pending());
  EXPECT_TRUE(engine().pendingOfflineWork().empty());
  EXPECT_TRUE(sync()) << "nothing to send is no failure";
}

TEST_F(FormsEngineTest, HandWrittenWorkThatIsNoTextIsSaidAndSurvivesASync) {
  // Items here are numbered from 1. Item 1 is text and gets sent. Items 2 (an object) and 3 (a
  // number) are not text, so they stay in the file in their order and each gets one console line.
  const json handWritten = {"work-1", {{"form", "hand-edited inspection"}, {"unit", "N10001"}}, 42};
  const auto file = writtenByHand(handWritten);
  tests::ConsoleCapture console;

  EXPECT_TRUE(sync());

  EXPECT_EQ(json::parse(fileText(FormDataFolder::pendingWorkFile)),
            (json{handWritten[1], handWritten[2]}))
      << "only the text was sent; the rest stays";
  EXPECT_EQ(console.lines(),
            (std::vector<std::string>{
                file + ": item 2 is not a text; it is not sent and stays in the file",
                file + ": item 3 is not a text; it is not sent and stays in the file"}));
  // A second sync still succeeds and leaves the non-text items untouched.
  EXPECT_TRUE(sync());
  EXPECT_EQ(json::parse(fileText(FormDataFolder::pendingWorkFile)),
            (json{handWritten[1], handWritten[2]}));
}

// With nothing the engine can send, no sync runs to say what stays behind: the check says it.
TEST_F(FormsEngineTest, HandWrittenWorkThatIsAllNoTextIsSaidWhenLookedFor) {
  const json handWritten = {{{"form", "hand-edited inspection"}, {"unit", "N10001"}}};
  const auto file = writtenByHand(handWritten);
  tests::ConsoleCapture console;

  // The file is not empty, yet its only item is not text, so nothing counts as pending.
  EXPECT_FALSE(pending());

  EXPECT_EQ(console.lines(),
            (std::vector<std::string>{
                file + ": item 1 is not a text; it is not sent and stays in the file"}));
  EXPECT_EQ(json::parse(fileText(FormDataFolder::pendingWorkFile)), handWritten);
}

TEST_F(FormsEngineTest, LosingTheNetworkDuringASyncFailsItAndKeepsTheWork) {
  engine().queueOfflineWork("Inspection for U-1");
  // Hold the engine's queue so the sync can't run before the network goes.
  tests::Signal holding;
  tests::Signal release;
  // This callback blocks the engine's queue until release is raised.
  engine().checkPendingOfflineWork([&](bool) {
    holding.raise();
    release.wait();
  });
  // Once holding is raised the queue is blocked, so the sync started next stays queued behind the
  // callback.
  ASSERT_TRUE(holding.wait());
  bool success = true;
  tests::Signal answered;
  engine().startOfflineSync([&](bool value) {
    success = value;
    answered.raise();
  });
  // The network is lost while the sync is queued but has not run. When released, the sync is
  // expected to fail and leave its work in place.
  engine().networkLost();
  release.raise();
  ASSERT_TRUE(answered.wait());
  EXPECT_FALSE(success);
  EXPECT_EQ(engine().pendingOfflineWork().size(), 1u);

  engine().networkLost();  // no sync runs: the next one is not affected
  EXPECT_TRUE(sync());
}

TEST_F(FormsEngineTest, ASyncTakesOutOnlyWhatItSentAndKeepsWhatCameMeanwhile) {
  engine().queueOfflineWork("Inspection for U-1");
  engine().queueOfflineWork("Delivery for U-2");
  tests::Signal holding;
  tests::Signal release;
  engine().checkPendingOfflineWork([&](bool) {
    holding.raise();
    release.wait();
  });
  ASSERT_TRUE(holding.wait());
  bool success = false;
  tests::Signal answered;
  engine().startOfflineSync([&](bool value) {
    success = value;
    answered.raise();
  });
  // Queued while the sync runs, by this instance and by a second one writing the file.
  engine().queueOfflineWork("Inspection for U-1");
  ASSERT_FALSE(platform::writeFileAtomically(
      FormDataFolder::path() / FormDataFolder::pendingWorkFile,
      json{"Inspection for U-1", "Delivery for U-2", "Inspection for U-1", "Repair for U-3"}
          .dump()));
  release.raise();
  ASSERT_TRUE(answered.wait());
  EXPECT_TRUE(success);
  // The sync may remove only one copy of each item it was started with: Inspection for U-1 and
  // Delivery for U-2. Removing those from the four-item file leaves the later Inspection for U-1
  // and Repair for U-3.
  EXPECT_EQ(engine().pendingOfflineWork(),
            (std::vector<std::string>{"Inspection for U-1", "Repair for U-3"}));
}

TEST_F(FormsEngineTest, TwoInstancesQueueingAtOnceLoseNoWork) {
  constexpr int kEach = 150;
  // Parent and child each queue 150 items into the same file. The count of 300 only holds if no
  // write overwrites items the other process added in between.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < kEach; ++i) engine().queueOfflineWork("child " + std::to_string(i));
    // _exit ends the child without atexit handlers or static destructors, so the child does not
    // run test teardown a second time.
    _exit(0);
  }
  for (int i = 0; i < kEach; ++i) engine().queueOfflineWork("parent " + std::to_string(i));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(engine().pendingOfflineWork().size(), 2u * kEach);
}

// Settings reset erases the forms data while a second instance keeps queueing work: what was
// erased never comes back with that instance's next write.
TEST_F(FormsEngineTest, WorkErasedWhileAnotherInstanceQueuesStaysErased) {
  // Queues until this test ends it.
  const tests::OtherInstance other([] {
    for (int i = 0;; ++i) engine().queueOfflineWork("work " + std::to_string(i));
  });
  ASSERT_TRUE(other.started());
  // Waits until the engine lists at least atLeast items. Items can come from this process or from
  // the other instance writing the file.
  const auto queued = [](std::size_t atLeast) {
    return tests::eventually([&] { return engine().pendingOfflineWork().size() >= atLeast; });
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(queued(20));
    // The oldest item from before the erase. If the other instance wrote back a list it had read
    // before the erase, this item would reappear.
    const auto oldest = engine().pendingOfflineWork().front();
    engine().eraseFormData();
    // The other instance has written since, whatever it was writing at the erase.
    ASSERT_TRUE(queued(3));
    const auto work = engine().pendingOfflineWork();
    // This is checked over three rounds, so an erase that happens while the other instance is
    // mid-write gets several chances to show up.
    EXPECT_EQ(std::count(work.begin(), work.end(), oldest), 0) << oldest << " came back";
  }
}

TEST_F(FormsEngineTest, StartAnswersByConfigurationOnItsOwnQueue) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool screens;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no service", [] {}, false, FormManager::notConfiguredMessage},
      {"no client secret",
       [] {
         configureService();
         // The credentials lack the client secret key, which is enough for the not-configured
         // refusal.
         configuration().clientCredentials =
             FormRepositoryConfiguration::TextMap{{"ClientId", "client-7"}, {"TenantCode", "T01"}};
       },
       false, FormManager::notConfiguredMessage},
      {"nobody signed in",
       [] {
         configureService();
         // A user id of "-1" counts as nobody signed in.
         configuration().userId = "-1";
       },
       false, FormManager::noUserMessage},
      {"sign-in only",
       [] {
         // Sign-in-only and exit-after-sign-in both answer Success with no screens, unlike a plain
         // launch.
         configureService();
         configuration().signInOnly = true;
       },
       false, "Success"},
      {"sign-in and exit",
       [] {
         configureService();
         configuration().exitAfterSignIn = true;
       },
       false, "Success"},
      {"launch", [] { configureService(); }, true, "Success"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine and configuration are shared singletons, so each case starts from a reset.
    reset();
    c.prepare();
    const auto answer = start();
    EXPECT_EQ(answer.screens != nullptr, c.screens);
    EXPECT_EQ(answer.message, c.message);
    // The answer must come from a thread other than the test's own.
    EXPECT_NE(answer.thread, std::this_thread::get_id());
  }
}

TEST_F(FormsEngineTest, TheFormsScreenNamesItsRunAndItsUnitOrSerial) {
  struct Case {
    int launchType;
    FormRepositoryConfiguration::TextMap parameters;
    const char* title;
    const char* subject;
  } cases[] = {
      {2, {{"unitNo", "U-100"}, {"serialNumber", "SN-1"}}, "Equipment History", "Unit U-100"},
      // A check-in of a serial number that matches no unit.
      {4, {{"unitNo", ""}, {"serialNumber", "ZZZ-NONE"}}, "Unit Forms", "Serial ZZZ-NONE"},
      {4, {{"unitNo", ""}, {"serialNumber", ""}}, "Unit Forms", "No unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    reset();
    configureService();
    configuration().launchType = c.launchType;
    configuration().launchParameters = c.parameters;
    const auto screens = start().screens;
    ASSERT_TRUE(screens);
    // The window returned by showInWindow is kept until the end of the iteration, while the text
    // searches run.
    const auto window = uitest::showInWindow(screens);
    EXPECT_EQ(screens->topViewController()->title(), c.title);
    EXPECT_TRUE(uitest::findByText(c.subject));
    // Every launch case is expected to show the same view controller class; only its title and
    // subject vary.
    EXPECT_EQ(screens->topViewController()->className(), "Quillmoor.FormsViewController");
  }
}

// An offline synchronisation has no form to save: its screen tells what offline work waits.
TEST_F(FormsEngineTest, TheOfflineSynchronisationScreenListsTheWorkWaitingToBeSent) {
  using Screen = platform::forms::QuillmoorFormsViewController;
  struct Case {
    std::vector<std::string> pending;
    const char* summary;
  } cases[] = {
      {{}, "No offline work is waiting to be sent"},
      {{"Unit Forms for N10001"}, "1 item of offline work is waiting to be sent"},
      {{"Unit Forms for N10001", "Inspection for N10002"},
       "2 items of offline work are waiting to be sent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summary);
    reset();
    configureService();
    // reset() keeps files, so pending work written by an earlier case would otherwise still be
    // listed.
    engine().clearPendingOfflineWork();
    for (const auto& work : c.pending) engine().queueOfflineWork(work);
    configuration().launchType = Screen::offlineSyncLaunch;
    const auto screens = start().screens;
    ASSERT_TRUE(screens);
    const auto window = uitest::showInWindow(screens);
    EXPECT_EQ(screens->topViewController()->title(), "Offline Synchronisation");
    EXPECT_TRUE(uitest::findByText(c.summary));
    std::string listed;
    // Builds one bullet line per item, joined by newlines. For two items that gives "• Unit Forms
    // for N10001\n• Inspection for N10002". For none it gives "", and no element is expected to
    // match.
    for (const auto& work : c.pending) listed += (listed.empty() ? "" : "\n") + ("\u2022 " + work);
    EXPECT_EQ(uitest::findByText(listed) != nullptr, !c.pending.empty()) << listed;
    // This screen has no save button, only a close button.
    EXPECT_FALSE(uitest::findByText(Screen::saveTitle));
    EXPECT_TRUE(uitest::findByText(Screen::closeTitle));
  }
}

TEST_F(FormsEngineTest, TheFormsScreenSavesOfflineWorkAndCallsTheDelegate) {
  configureService();
  const auto screens = start().screens;
  ASSERT_TRUE(screens);
  const auto delegate = std::make_shared<RecordingDelegate>();
  // The delegate is passed as a raw pointer. The shared_ptr in this test keeps it alive for as
  // long as the screens use it.
  screens->setQuillmoorDelegate(delegate.get());
  const auto window = uitest::showInWindow(screens);
  using Screen = platform::forms::QuillmoorFormsViewController;

  ASSERT_TRUE(uitest::tap(uitest::findByText(Screen::saveTitle)));
  EXPECT_TRUE(engine().pendingOfflineWork().empty()) << "online: submitted";
  EXPECT_TRUE(uitest::findByText("No unit - submitted"));
  // Only the shared configuration changes here; it is not re-applied. The next save is still
  // expected to queue work instead of submitting.
  configuration().offlineMode = true;
  ASSERT_TRUE(uitest::tap(uitest::findByText(Screen::saveTitle)));
  EXPECT_EQ(engine().pendingOfflineWork(), (std::vector<std::string>{"Forms for no unit"}));
  EXPECT_TRUE(uitest::findByText("No unit - saved for synchronisation"));

  ASSERT_TRUE(uitest::tap(uitest::findByText(Screen::menuTitle)));
  ASSERT_TRUE(uitest::tap(uitest::findByText(Screen::closeTitle)));
  // Opening the menu and closing it reach the delegate in that order, and nothing else is called.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"toggleMenu", "didExitForms"}));
  EXPECT_EQ(delegate->exitedFrom, screens);
}

TEST_F(FormsEngineTest, OfflinePreparationKeepsTheUnits) {
  configureService();
  configuration().unitParameterList =
      json{{{"unitNo", "U-1"}, {"modelCode", "M1"}}, {{"unitNo", "U-2"}, {"modelCode", "M2"}}};
  engine().applyConfiguration(configuration());
  tests::Signal answered;
  json value;
  engine().downloadForOffline([&](bool success, const json& answer, const std::string& message) {
    EXPECT_TRUE(success);
    EXPECT_EQ(message, "");
    value = answer;
    answered.raise();
  });
  ASSERT_TRUE(answered.wait());
  // The answer lists the unit numbers. The units themselves are kept by unit number, both in
  // memory and in the offline units file.
  EXPECT_EQ(value, (json{{"units", {"U-1", "U-2"}}}));
  EXPECT_EQ(engine().offlineUnits()["U-2"]["modelCode"], "M2");
  EXPECT_EQ(json::parse(fileText(FormDataFolder::offlineUnitsFile))["U-1"]["modelCode"], "M1");
}

TEST_F(FormsEngineTest, TwoInstancesChangingTheOfflineUnitsAtOnceLoseNoUnit) {
  configureService();
  const auto prepare = [](const std::string& unitNo) {
    prepareForOffline(json{{{"unitNo", unitNo}}});
  };
  prepare("kept-first");
  constexpr int kEach = 150;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A second instance forgetting units nobody kept: each time it reads and writes the file.
    for (int i = 0; i < kEach; ++i) engine().removeOfflineUnits({"gone " + std::to_string(i)});
    _exit(0);
  }
  for (int i = 0; i < kEach; ++i) prepare("unit " + std::to_string(i));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // One unit kept before the fork plus 150 prepared in the parent. A lost update would drop some
  // of them.
  EXPECT_EQ(engine().offlineUnits().size(), 1u + kEach);
}

TEST_F(FormsEngineTest, APoorerCopyOfAKeptUnitEmptiesNoneOfItsFields) {
  configureService();
  prepareForOffline(json{{{"unitNo", "N10144"},
                          {"productCategory", "PC1"},
                          {"productLine", "PL1"},
                          {"modelCode", "M1"}}});
  // In this second copy, the empty category and the null product line must not overwrite the kept
  // values. The new model code replaces M1, and rentReady is added.
  prepareForOffline(json{{{"unitNo", "N10144"},
                          {"productCategory", ""},
                          {"productLine", nullptr},
                          {"modelCode", "M2"},
                          {"rentReady", "1"}}});
  EXPECT_EQ(engine().offlineUnits()["N10144"], (json{{"unitNo", "N10144"},
                                                     {"productCategory", "PC1"},
                                                     {"productLine", "PL1"},
                                                     {"modelCode", "M2"},
                                                     {"rentReady", "1"}}));
}

TEST_F(FormsEngineTest, TheRunJournalKeepsNoSecret) {
  configureService();
  // Any launch type works here; the value is only looked for in the journal.
  configuration().launchType = 6;
  start();
  const auto text = fileText(FormDataFolder::launchesFile);
  const auto journal = json::parse(text);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0]["operation"], "startEngine");
  EXPECT_EQ(journal[0]["configuration"]["launchType"], 6);
  // The journal keeps the client id and tenant code but drops the secret key. The next two lines
  // check the raw text for the secret and the token.
  EXPECT_EQ(journal[0]["configuration"]["clientCredentials"],
            (json{{"ClientId", "client-7"}, {"TenantCode", "T01"}}));
  EXPECT_EQ(text.find("s3cret-key"), std::string::npos);
  EXPECT_EQ(text.find("bearer-secret"), std::string::npos);
  const auto mode =
      std::filesystem::status(FormDataFolder::path() / FormDataFolder::launchesFile).permissions();
  // Only the owner may read or write the journal; every group and other permission bit is clear.
  EXPECT_EQ(mode & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FormsEngineTest, TheTwoErasesRemoveTheDataAndTheSettings) {
  configureService();
  // Set so that eraseSettings can be seen clearing it too.
  platform::forms::QuillmoorEngineServerConfig::CLIENT_ID = "client-7";
  engine().queueOfflineWork("Inspection for U-1");
  start();
  // An extra folder checks that eraseFormData empties the whole data folder, not only the files
  // the engine knows about.
  std::filesystem::create_directories(FormDataFolder::path() / "SampleReports");

  engine().eraseFormData();
  EXPECT_TRUE(std::filesystem::is_empty(FormDataFolder::path()));
  EXPECT_FALSE(pending());
  EXPECT_TRUE(engine().appliedConfiguration()) << "settings stay until their own erase";

  engine().eraseSettings();
  EXPECT_FALSE(engine().appliedConfiguration());
  EXPECT_EQ(configuration().baseUrl.get(), "");
  EXPECT_TRUE(configuration().clientCredentials.get().empty());
  EXPECT_EQ(configuration().accessToken.get(), "");
  EXPECT_EQ(configuration().userId.get(), "");
  EXPECT_EQ(configuration().extraParameters.get(), json::object());
  EXPECT_EQ(platform::forms::QuillmoorEngineServerConfig::CLIENT_ID.get(), "");
}

TEST_F(FormsEngineTest, HexColours) {
  using platform::ui::UIColor;
  const std::vector<std::pair<const char*, UIColor>> cases = {
      {"#444444", UIColor(68 / 255.0, 68 / 255.0, 68 / 255.0, 1)},
      {"  #ff8000 ", UIColor(1, 128 / 255.0, 0, 1)},
      {"00FF00", UIColor(0, 1, 0, 1)},
      {"#12345", UIColor::gray()},
      {"#1234567", UIColor::gray()},
      {"#GG0000", UIColor::gray()},
      {"#-12345", UIColor::gray()},
      {"", UIColor::gray()},
  };
  for (const auto& [text, colour] : cases) {
    EXPECT_EQ(platform::forms::hexStringToUIColor(text), colour) << text;
  }
}

TEST_F(FormsEngineTest, AnalyticsRequestsMustMatchTheirKind) {
  using platform::forms::FormsAnalyticsRequest;
  const auto& signatures = platform::forms::formsAnalyticsSignatures();
  // The table has 34 signatures, with kinds from 17 to 50 at its ends. Kinds 16 and 51, just
  // outside that range, are rejected below.
  ASSERT_EQ(signatures.size(), 34u);
  EXPECT_EQ(signatures.front().kind, 17);
  EXPECT_EQ(signatures.back().kind, 50);
  struct Case {
    FormsAnalyticsRequest request;
    bool wellFormed;
  };
  const std::vector<Case> cases = {
      {{25, json{7}, std::nullopt}, true},
      {{25, json{7}, json{{"transactionId", 8}}}, true},
      {{25, json{"7"}, std::nullopt}, false},                  // an integer is asked for
      {{25, json{7, 8}, std::nullopt}, false},                 // one value too many
      {{25, json{7}, json::array()}, false},                   // extras are a map
      {{33, json{1, "Form", "TX-1", 2}, std::nullopt}, true},  // here the transaction is text
      {{16, json::array(), std::nullopt}, false},
      {{51, json::array(), std::nullopt}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.request.isWellFormed(), c.wellFormed) << c.request.kind << c.request.values;
  }

  const auto screens = std::make_shared<QuillmoorNavigationController>();
  // Without a delegate the request is not reported, even though it is well formed.
  EXPECT_FALSE(screens->reportAnalytics(cases[0].request)) << "no delegate";
  RecordingDelegate delegate;
  screens->setQuillmoorDelegate(&delegate);
  EXPECT_TRUE(screens->reportAnalytics(cases[0].request));
  // A malformed request is refused and never reaches the delegate, so the delegate records only
  // the one well-formed call.
  EXPECT_FALSE(screens->reportAnalytics(cases[2].request));
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"logFormsAnalytics 25"});
}

}  // namespace
