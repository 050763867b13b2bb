/*
 * Drives the front end end to end and checks the exit status, the sample's own state and the
 * transcript in out_. Each run takes its commands either from a script written into a temporary
 * home or from standard input. The transcript draws the screen a command acts on and then echoes
 * the command as "> command", so helpers such as screenBefore cut it at those echoes. Some tests
 * build a FrontEnd directly and step it with idle() and testing::drain() instead of running the
 * whole main loop. The argument tests check FrontEndArguments::parse on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/CommandSource.h"
#include "platform/ui/frontend/FrontEnd.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/platform/ui/frontend/SampleScreens.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

namespace platform::ui::frontend {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The program's way in: arguments parsed as the program parses them, the sample screen launched
// in a window of its own, the main loop run until the commands are done. The main queue's clock
// is virtual here, so `wait` moves it on instead of sleeping.
class ScriptSessionTest : public ::testing::Test {
 protected:
  // Returns the status runFrontEnd gives. The launch lambda stores the window in window_, so the
  // window outlives the lambda and the sample's state can still be read once the run is over.
  int run(const std::string& script, std::vector<std::string> arguments = {}) {
    const auto file = home_.path() / "session.txt";
    std::ofstream(file) << script;
    // The script option goes first and any extra arguments follow it, so {"--snapshot-dir", d}
    // becomes {"--script", file, "--snapshot-dir", d}.
    arguments.insert(arguments.begin(), {"--script", file.string()});
    const auto parsed = FrontEndArguments::parse(arguments);
    // This is not an ASSERT: a refused argument fails the test, but the run still goes on with
    // whatever options came back.
    EXPECT_EQ(parsed.error, "");
    return runFrontEnd(
        parsed.options,
        [this] {
          window_ = std::make_shared<UIWindow>();
          window_->setRootViewController(samples::sampleStack(sample_));
          window_->makeKeyAndVisible();
        },
        out_);
  }

  // Declared first, so it is built before the home, sample and window below and torn down after
  // them.
  testing::UITestEnvironment environment_;
  tests::TempHome home_;
  // Every launch gets this same sample object, so its label and count show what the commands did.
  std::shared_ptr<samples::SampleScreen> sample_ = std::make_shared<samples::SampleScreen>();
  std::shared_ptr<UIWindow> window_;
  // Receives the whole transcript the front end writes.
  std::ostringstream out_;
};

TEST_F(ScriptSessionTest, DrivesTheSampleToAnAlertAndBackAndExitsZero) {
  // The script holds a comment line, two taps, waits, the alert's answer, quit, and one more tap
  // after quit that must not run.
  const int status =
      run("# count once, then sign out\n"
          "tap 1\n"
          "tap 3\n"
          "wait 0.5\n"
          "alert Yes\n"
          "wait 0.5\n"
          "quit\n"
          "tap 1\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sample_->label->text(), "Signed out");
  // tap 1 appears twice in the script but count is 1, which shows the line after quit was never
  // run.
  EXPECT_EQ(sample_->count, 1) << "nothing runs after quit";

  const std::string transcript = out_.str();
  EXPECT_THAT(transcript, HasSubstr("> tap 3\nTapped [Logout].\n"));
  EXPECT_THAT(transcript, HasSubstr("UIAlertController \"Logout\"\n"));
  EXPECT_THAT(transcript, HasSubstr("Are you sure you want to logout?"));
  // In the drawn alert, the Yes button is listed as item 7.
  EXPECT_THAT(transcript, HasSubstr(" 7 [Yes]\n"));
  EXPECT_THAT(transcript, HasSubstr("> alert Yes\nTapped \"Yes\" on the alert.\n"));
  // Cut from the last time the sample screen was drawn, so the checks below see only the final
  // screen. If that header never appeared, rfind would give npos and substr would throw
  // std::out_of_range, failing the test.
  const std::string lastScreen =
      transcript.substr(transcript.rfind("Tallowmere.SampleScreen \"Sample\"\n"));
  EXPECT_THAT(lastScreen, HasSubstr("Signed out"));
  // Ending with "> quit\n" shows that nothing was drawn or echoed after quit.
  EXPECT_THAT(lastScreen, EndsWith("> quit\n"));
}

// The screen a transcript shows last before `command` ran.
std::string screenBefore(const std::string& transcript, const std::string& command) {
  // Only the first echo of the command counts; in "A\n> tap 1\nB\n> tap 1\n" the search stops at
  // the first one.
  const auto at = transcript.find("> " + command + "\n");
  if (at == std::string::npos) return {};
  // Searching back from the echo finds the nearest screen header. The result runs from that header
  // up to the echo, not including it, and is empty when either the echo or a header is missing.
  const auto screen = transcript.rfind("Tallowmere.", at);
  return screen == std::string::npos ? std::string() : transcript.substr(screen, at - screen);
}

TEST_F(ScriptSessionTest, ACommandRightAfterAPushActsOnThePushedScreen) {
  // [Units] slides the unit list in; item 1 is then the list's, not the sample's [Count].
  EXPECT_EQ(run("tap 2\nrow 1\n"), 0) << out_.str();
  // A count of 0 shows that row 1 never reached the sample's [Count] item.
  EXPECT_EQ(sample_->count, 0);
  // The last screen drawn before row 1 is the unit list, so the command saw the pushed screen
  // rather than the one being left.
  EXPECT_THAT(screenBefore(out_.str(), "row 1"), HasSubstr("Tallowmere.UnitListScreen"));
}

TEST_F(ScriptSessionTest, ACommandWaitsWhileALoaderSpins) {
  // Both lambdas capture it, so the loader lives until the delayed stop has run.
  auto loader = std::make_shared<UIActivityIndicatorView>(CGRect(150, 470, 40, 40));
  const auto file = home_.path() / "session.txt";
  std::ofstream(file) << "tap 1\n";
  const auto parsed = FrontEndArguments::parse({"--script", file.string()});
  const int status = runFrontEnd(
      parsed.options,
      [this, loader] {
        window_ = std::make_shared<UIWindow>();
        window_->setRootViewController(samples::sampleStack(sample_));
        window_->makeKeyAndVisible();
        sample_->view()->addSubview(loader);
        // Started at launch, so the first screen is drawn while it spins.
        loader->startAnimating();
        // Under the virtual clock this fires once the main queue has moved 1.5 seconds on, not
        // after real time.
        dispatch::mainQueue().asyncAfter(dispatch::MainQueue::Duration(1.5),
                                         [loader] { loader->stopAnimating(); });
      },
      out_);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sample_->count, 1);
  const std::string before = screenBefore(out_.str(), "tap 1");
  // ASSERT here because an empty result would pass the Not check below without proving anything.
  ASSERT_FALSE(before.empty()) << out_.str();
  // "(*)" is how the transcript draws a spinning loader. The screen right before the tap has none,
  // so the tap waited for the stop.
  EXPECT_THAT(before, Not(HasSubstr("(*)"))) << "the tap came while the loader spun";
  EXPECT_THAT(out_.str(), HasSubstr("(*)")) << "the loader was drawn at first";
}

TEST_F(ScriptSessionTest, AFailingCommandStopsTheScriptWithStatusOne) {
  EXPECT_EQ(run("tap 1\n\ntap 42\ntap 1\n"), 1);
  // The error names the valid range, 1 to 5 for the sample screen.
  EXPECT_THAT(out_.str(), HasSubstr("error: line 3: There is no item 42; items go from 1 to 5.\n"));
  EXPECT_EQ(sample_->count, 1);
}

TEST_F(ScriptSessionTest, PipedInputGoesOnAfterAFailingCommandAndEndsWithStatusOne) {
  // There is no --script, so the commands come from standard input. The old descriptor is saved
  // with dup, the pipe's read end is moved onto STDIN_FILENO, and the read end's own descriptor is
  // closed.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_GE(::dup2(pipeEnds[0], STDIN_FILENO), 0);
  ::close(pipeEnds[0]);
  const std::string commands = "tap 1\ntap 42\ntap 1\n";
  // All the commands are written before the run, and the write end is then closed, so the reader
  // gets them followed by end-of-file. These few bytes fit in the pipe's buffer, so the write
  // returns even though nothing is reading yet.
  ASSERT_EQ(::write(pipeEnds[1], commands.data(), commands.size()),
            static_cast<ssize_t>(commands.size()));
  ::close(pipeEnds[1]);

  const auto parsed = FrontEndArguments::parse({});
  const int status = runFrontEnd(
      parsed.options,
      [this] {
        window_ = std::make_shared<UIWindow>();
        window_->setRootViewController(samples::sampleStack(sample_));
        window_->makeKeyAndVisible();
      },
      out_);
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);

  // Piped input keeps going past the failed tap 42, but the exit status still records the failure.
  EXPECT_EQ(status, 1) << "the run still says a command failed";
  EXPECT_EQ(sample_->count, 2) << "the command after the failing one ran";
  EXPECT_THAT(out_.str(), HasSubstr("error: line 2: There is no item 42; items go from 1 to 5.\n"
                                    "> tap 1\nTapped [Count].\n"));
}

TEST_F(ScriptSessionTest, TheEndOfTheScriptEndsTheRunAndEveryScreenIsSnapped) {
  const auto folder = home_.path() / "screens";
  // The script has no quit, so the run ends when the script runs out, and it still exits 0.
  EXPECT_EQ(run("tap 1\ntap 1\nsnap last.png\n", {"--snapshot-dir", folder.string()}), 0);
  EXPECT_EQ(sample_->count, 2);
  // A screen is drawn before each of the three commands, giving files 001 to 003. snap last.png
  // writes its own file alongside them.
  for (const char* name : {"screen-001.png", "screen-002.png", "screen-003.png", "last.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
  }
  // There is no screen-004: the numbered files match the screens drawn.
  EXPECT_FALSE(std::filesystem::exists(folder / "screen-004.png")) << "one per screen drawn";
}

TEST_F(ScriptSessionTest, TextFromOutsideNeverReachesTheTerminalAsControlCharacters) {
  // The label text carries a terminal escape sequence and a bell byte, as text from outside the
  // app could.
  const std::string hostile = "Jane\x1b]0;owned\x07\x1b[2J Doe";
  tests::ConsoleCapture quiet;
  window_ = std::make_shared<UIWindow>();
  window_->setRootViewController(samples::sampleStack(sample_));
  window_->makeKeyAndVisible();
  sample_->label->setText(hostile);
  std::istringstream commands("tap 1\n");
  // Built directly rather than through runFrontEnd, with the last argument false. The test below
  // passes true and is the one whose output holds clear-screen sequences.
  FrontEnd frontEnd({}, std::make_unique<ScriptCommands>(commands), out_, false);
  // One idle draws the screen, the label text included, and takes the first command; drain then
  // runs what that queued on the main queue.
  frontEnd.idle();
  testing::drain();

  const std::string transcript = out_.str();
  // The escape and bell bytes come out as printable three-byte sequences, and the text around them
  // is kept as it was.
  EXPECT_THAT(transcript, HasSubstr("Jane\xE2\x90\x9B]0;owned\xE2\x90\x87\xE2\x90\x9B[2J Doe"));
  // No raw ESC or BEL byte is left anywhere in the transcript.
  EXPECT_EQ(transcript.find('\x1b'), std::string::npos);
  EXPECT_EQ(transcript.find('\x07'), std::string::npos);
}

TEST_F(ScriptSessionTest, AScriptThatCannotBeReadEndsWithStatusOne) {
  FrontEndOptions options;
  // Set by hand rather than through parse, which would refuse a missing file.
  options.script = home_.path() / "missing.txt";
  bool launched = false;
  EXPECT_EQ(runFrontEnd(
                options, [&] { launched = true; }, out_),
            1);
  // The script is read before launch, so a bad path never starts the app.
  EXPECT_FALSE(launched);
  EXPECT_THAT(out_.str(), HasSubstr("error: can't read the script"));
}

TEST_F(ScriptSessionTest, APersonSeesWhatTheAppPrintedAgainUnderTheFreshScreen) {
  tests::ConsoleCapture quiet;
  window_ = std::make_shared<UIWindow>();
  window_->setRootViewController(samples::sampleStack(sample_));
  window_->makeKeyAndVisible();
  std::istringstream commands("tap 1\ntap 1\n");
  // Passing true gives output in which every drawn screen starts with \x1b[2J, the terminal's
  // clear-screen sequence.
  FrontEnd frontEnd({}, std::make_unique<ScriptCommands>(commands), out_, true);
  const auto screens = [this] {
    std::vector<std::string> drawn;
    const std::string text = out_.str();
    // Splits the transcript into screens at each clear-screen sequence, dropping any text before
    // the first one.
    for (auto at = text.find("\x1b[2J"); at != std::string::npos;) {
      const auto next = text.find("\x1b[2J", at + 1);
      // When no later sequence follows, passing npos as the length takes the rest of the text.
      drawn.push_back(text.substr(at, next == std::string::npos ? next : next - at));
      at = next;
    }
    return drawn;
  };

  frontEnd.idle();  // the first screen, then the first tap
  // The app prints this line after the front end has already echoed and run the first tap.
  console::print("Open this address in a browser to sign in: http://127.0.0.1:9/a");
  testing::drain();
  frontEnd.idle();  // the counted screen, then the second tap
  testing::drain();
  frontEnd.idle();
  const auto drawn = screens();
  // There are exactly three clears: the first screen, the screen after the first tap and the
  // screen after the second.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_THAT(drawn[1], HasSubstr("Units: 1"));
  // Under the fresh screen, the front end shows again what followed the last command: its tap
  // report and then the app's printed line.
  EXPECT_THAT(drawn[1], HasSubstr("Tapped [Count].\nOpen this address in a browser to sign in: "
                                  "http://127.0.0.1:9/a\n"));
  // Once the next command has run, that earlier output is not repeated.
  EXPECT_THAT(drawn[2], ::testing::Not(HasSubstr("Open this address"))) << "a new command";
}

// As the app's delegate does: a window of its own at launch.
class SampleAppDelegate : public UIApplicationDelegate {
 public:
  // Keeps the window and the sample as members, so the test can read the count after
  // UIApplicationMain returns.
  bool didFinishLaunching(UIApplication&) override {
    window = std::make_shared<UIWindow>();
    window->setRootViewController(samples::sampleStack(sample));
    window->makeKeyAndVisible();
    return true;
  }
  std::shared_ptr<samples::SampleScreen> sample = std::make_shared<samples::SampleScreen>();
  std::shared_ptr<UIWindow> window;
};

TEST_F(ScriptSessionTest, TheApplicationsEntryRunsTheLaunchedAppInTheFrontEnd) {
  const auto script = home_.path() / "count.txt";
  std::ofstream(script) << "tap 1\ntap 1\n";
  auto delegate = std::make_shared<SampleAppDelegate>();
  // The factory hands out the same delegate each time, so the test keeps a handle on it.
  const ApplicationSetup setup{[delegate] { return delegate; }, {}};
  std::string program = "tallowmere", home = "--home", folder = "/elsewhere",
              scriptOption = "--script", scriptPath = script.string();
  // argv points into the strings above, which outlive both calls. Its first entry is the program
  // name.
  std::vector<char*> argv{program.data(), home.data(), folder.data(), scriptOption.data(),
                          scriptPath.data()};

  // The front end writes to std::cout here, so std::cout's buffer is swapped for out_'s during the
  // call and put back straight after.
  auto* console = std::cout.rdbuf(out_.rdbuf());
  // --home is not a front-end option, so it is left for the app, while --script drives the run.
  const int status = UIApplicationMain(static_cast<int>(argv.size()), argv.data(), setup);
  std::cout.rdbuf(console);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(delegate->sample->count, 2);
  // "Units: 2" in the transcript shows that both taps reached the sample.
  EXPECT_THAT(out_.str(), HasSubstr("Units: 2"));

  std::string device = "--device", watch = "watch";
  std::vector<char*> refused{program.data(), device.data(), watch.data()};
  // An unusable device value makes UIApplicationMain return 2, unlike the 1 that a failing script
  // gives.
  EXPECT_EQ(UIApplicationMain(static_cast<int>(refused.size()), refused.data(), setup), 2);
}

TEST(FrontEndArgumentsTest, ReadsItsOwnOptionsAndLeavesTheRest) {
  tests::TempHome home;
  const auto script = home.path() / "script.txt";
  std::ofstream(script) << "quit\n";
  // Both the "--script path" and the "--script=path" forms are accepted, and the snapshot folder
  // need not exist yet.
  const auto parsed = FrontEndArguments::parse({"--home", "/somewhere", "--device", "pad",
                                                "--script=" + script.string(), "--snapshot-dir",
                                                (home.path() / "new").string()});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.device.idiom, DeviceProfile::Idiom::pad);
  EXPECT_EQ(parsed.options.script, script);
  EXPECT_EQ(parsed.options.snapshotDirectory, home.path() / "new");
  // Options parse doesn't know are kept, with their values and in order, in others.
  EXPECT_EQ(parsed.others, (std::vector<std::string>{"--home", "/somewhere"}));

  const auto defaults = FrontEndArguments::parse({});
  // The defaults are a 375 by 667 point screen at scale 2, which is 750 by 1334 pixels.
  EXPECT_EQ(defaults.options.device.screenSize, (CGSize{375, 667}));
  EXPECT_EQ(defaults.options.device.scale, 2);
  EXPECT_FALSE(defaults.options.script);
  EXPECT_FALSE(defaults.options.snapshotDirectory);
}

TEST(FrontEndArgumentsTest, RefusesWhatItCannotUse) {
  tests::TempHome home;
  const auto file = home.path() / "file.txt";
  std::ofstream(file) << "x";
  // Each case is refused for one reason: a missing device value, an unknown device, an empty value
  // after '=', a missing script file, a folder given as the script, a file given as the snapshot
  // folder, and an empty snapshot folder.
  const std::vector<std::vector<std::string>> refused = {
      {"--device"},
      {"--device", "watch"},
      {"--device="},
      {"--script", (home.path() / "missing.txt").string()},
      {"--script", home.path().string()},
      {"--snapshot-dir", file.string()},
      {"--snapshot-dir", ""},
  };
  for (const auto& arguments : refused) {
    // PrintToString names the argument list that was not refused.
    EXPECT_NE(FrontEndArguments::parse(arguments).error, "") << ::testing::PrintToString(arguments);
  }
}

}  // namespace
}  // namespace platform::ui::frontend
