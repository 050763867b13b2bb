/*
 * Drives the app from a command source. runFrontEnd picks a script or standard input, queues
 * camera frames, sets the device profile and text metrics, posts launch, and makes FrontEnd::idle
 * the main queue's idle observer for as long as Application::run lasts. Each idle pass runs the
 * display cycle and redraws the text picture when it changed. It then carries out at most one
 * command, once any wait is over, the screen has settled (or stayed unsettled for ten seconds),
 * and a scan has a camera session (or three seconds have passed). Waits keep idle coming back by
 * posting empty or delayed tasks, or by advancing a virtual clock.
 */
#include "platform/ui/frontend/FrontEnd.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <system_error>
#include <utility>

#include "platform/dispatch/Application.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/media/CameraFrames.h"
#include "platform/text/VisibleText.h"
#include "platform/ui/DisplayCycle.h"
#include "platform/ui/ScreenMotion.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Actionables.h"
#include "platform/ui/frontend/CairoTextMetrics.h"
#include "platform/ui/frontend/CommandSource.h"
#include "platform/ui/frontend/CommandWords.h"
#include "platform/ui/frontend/ScreenSettle.h"
#include "platform/ui/frontend/ScreenText.h"
#include "platform/ui/frontend/Snapshot.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui::frontend {
namespace {

constexpr int defaultColumns = 80;
// How often an unsettled screen is looked at again, and how long commands wait for it at most.
constexpr dispatch::MainQueue::Duration settlePoll(0.05);
constexpr dispatch::MainQueue::Duration longestSettle(10.0);
constexpr dispatch::MainQueue::Duration longestCameraStart(3.0);
// Moves the cursor home and clears the terminal, so each drawn screen replaces the one before.
constexpr const char* clearTerminal = "\x1b[H\x1b[2J";

// The width to draw at: the one asked for, else the terminal's, else $COLUMNS, else 80.
int columnsToDraw(int configured, bool interactive) {
  if (configured > 0) return configured;
  winsize size{};
  // The terminal is asked only when a person is at one; piped output takes a width that doesn't
  // depend on a window.
  if (interactive && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  if (const char* columns = std::getenv("COLUMNS")) {
    int value = 0;
    auto [end, error] = std::from_chars(columns, columns + std::strlen(columns), value);
    // The whole value must be digits and above zero: "120x" and "0" both fall through to 80.
    if (error == std::errc() && *end == '\0' && value > 0) return value;
  }
  return defaultColumns;
}

void printMessage(std::ostream& out, const std::string& message) {
  if (message.empty()) return;
  out << text::visibleText(message);
  // Adds a newline only when one is missing, so a message ending in one is not followed by a blank
  // line.
  if (message.back() != '\n') out << '\n';
}

std::string numbered(int number) {
  std::string digits = std::to_string(number);
  // Pads to three digits: 7 gives screen-007.png, while 1234 stays screen-1234.png.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "screen-" + digits + ".png";
}

}  // namespace

int runFrontEnd(const FrontEndOptions& options, std::function<void()> launch, std::ostream& out) {
  std::unique_ptr<CommandSource> commands;
  bool interactive = false;
  if (options.script) {
    commands = ScriptCommands::fromFile(*options.script);
    if (!commands) {
      out << "error: can't read the script " << options.script->string() << '\n';
      return 1;
    }
  } else {
    commands = std::make_unique<StandardInputCommands>();
    // Both ends must be a terminal; with either one piped, commands are echoed and failures
    // reported as errors.
    interactive = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  }
  if (options.cameraFrames) {
    std::string error;
    if (!media::CameraFrames::shared().queueFrames(*options.cameraFrames, error)) {
      out << "error: --camera: " << error << '\n';
      return 1;
    }
  }
  DeviceProfile::setCurrent(options.device);
  setTextMetrics(std::make_shared<CairoTextMetrics>());

  FrontEnd frontEnd(options, std::move(commands), out, interactive);
  auto& queue = dispatch::mainQueue();
  // Queued rather than called, so launch runs inside Application::run, with the idle observer
  // already in place.
  queue.async(std::move(launch));
  queue.setIdleObserver([&frontEnd] { frontEnd.idle(); });
  Application::run();
  // The observer holds frontEnd by reference, so it is cleared before frontEnd goes out of scope.
  queue.setIdleObserver({});
  return frontEnd.exitCode();
}

FrontEnd::FrontEnd(FrontEndOptions options, std::unique_ptr<CommandSource> commands,
                   std::ostream& out, bool interactive)
    : options_(std::move(options)),
      commands_(std::move(commands)),
      out_(out),
      interactive_(interactive),
      interpreter_(options_.snapshotDirectory) {
  if (!interactive_) return;
  lastMessage_ = "Type help for the commands.";
  // carryOut and drawIfChanged read and clear these lines under the same mutex.
  console::setObserver([this](std::string_view line) {
    std::lock_guard lock(consoleMutex_);
    consoleLines_.emplace_back(line);
  });
}

FrontEnd::~FrontEnd() {
  // The observer holds this, so it is detached here.
  if (interactive_) console::setObserver({});
}

void FrontEnd::idle() {
  if (isFinished()) return;
  DisplayCycle::runNow();
  const bool settled = screenHasSettled();
  // A screen drawn while it slides would number the items of two screens.
  if (settled || screenMotionsInFlight() == 0) drawIfChanged();
  auto& queue = dispatch::mainQueue();
  // During a real-clock wait the screen is still drawn above, but no command runs until resumeAt_.
  if (resumeAt_ && queue.now() < *resumeAt_) return;
  resumeAt_.reset();
  if (!settled) return;
  // A line read earlier and held back for the camera is tried again before any new line is read.
  if (!heldLine_) {
    const CommandSource::Next next = commands_->next();
    if (next.state == CommandSource::Next::State::notYet) return;
    if (next.state == CommandSource::Next::State::ended) {
      finish(failed_ ? 1 : 0);
      return;
    }
    heldLine_ = next.line;
  }
  if (waitsForCamera(*heldLine_)) return;
  carryOut(*std::exchange(heldLine_, std::nullopt));
  // Another idle pass follows, also when the command changed nothing.
  if (!isFinished()) queue.async([] {});
}

bool FrontEnd::screenHasSettled() {
  auto window = UIApplication::shared().keyWindow();
  // A missing key window counts as settled. Clearing unsettledSince_ restarts the ten seconds the
  // next time the screen goes unsettled; while it stays unsettled past them, every pass answers
  // settled.
  if (!window || isSettled(*window)) {
    unsettledSince_.reset();
    return true;
  }
  // A loader that never stops (a long speed test) holds the commands back once, not for ever.
  return !stillWaiting(unsettledSince_, longestSettle);
}

bool FrontEnd::waitsForCamera(const std::string& line) {
  // Only scan lines wait, and only while no camera session runs; any other line ends the wait.
  if (firstWord(line).first != "scan" || media::CameraFrames::shared().hasRunningSession()) {
    cameraAwaitedSince_.reset();
    return false;
  }
  // A scan screen starts its camera a moment after it shows; with no camera at all the scan
  // says so once the wait is over.
  if (stillWaiting(cameraAwaitedSince_, longestCameraStart)) return true;
  cameraAwaitedSince_.reset();
  return false;
}

bool FrontEnd::stillWaiting(std::optional<dispatch::MainQueue::TimePoint>& since,
                            dispatch::MainQueue::Duration longest) {
  auto& queue = dispatch::mainQueue();
  if (!since) since = queue.now();
  // With longest 10 s and since at 2 s, a call at 12 s answers false and the caller goes on.
  if (queue.now() - *since >= longest) return false;
  if (queue.usesVirtualClock()) {
    // The clock moves only when told: move it, then look again on the next idle pass.
    queue.advance(settlePoll);
    queue.async([] {});
  } else {
    // Under the real clock, an empty task 0.05 s later wakes the loop for another idle pass.
    queue.asyncAfter(settlePoll, [] {});
  }
  return true;
}

void FrontEnd::carryOut(const std::string& line) {
  // Blank and comment lines are counted too, so the line numbers in errors match the script's
  // lines.
  ++linesRead_;
  {
    std::lock_guard lock(consoleMutex_);
    // Only what this command makes the app print is shown under the screens that follow it.
    consoleLines_.clear();
  }
  if (!interactive_ && !trimmed(line).empty()) {
    // echoed hides text typed into a secure field.
    out_ << "> " << text::visibleText(CommandInterpreter::echoed(line)) << '\n';
  }
  const CommandInterpreter::Outcome outcome = interpreter_.execute(line);
  if (outcome.failed && !interactive_) {
    out_ << "error: line " << linesRead_ << ": " << text::visibleText(outcome.message) << std::endl;
    // A script replays a walk that has gone off course; a program or person piping commands in
    // sees the error and goes on.
    if (options_.script) {
      finish(1);
      return;
    }
    // The piped session goes on, but its end now answers status 1.
    failed_ = true;
    prompt();
    return;
  }
  lastMessage_ = outcome.message;
  printMessage(out_, outcome.message);
  if (outcome.quit) {
    finish(failed_ ? 1 : 0);
    return;
  }
  if (outcome.waitSeconds > 0) {
    auto& queue = dispatch::mainQueue();
    const dispatch::MainQueue::Duration duration(outcome.waitSeconds);
    // A virtual clock jumps ahead by the whole wait at once, and resumeAt_ stays empty.
    if (queue.usesVirtualClock()) {
      queue.advance(duration);
    } else {
      // resumeAt_ holds idle back, and the delayed empty task wakes the loop when the wait is
      // over.
      resumeAt_ =
          queue.now() + std::chrono::duration_cast<dispatch::MainQueue::Clock::duration>(duration);
      queue.asyncAfter(duration, [] {});
    }
  }
  prompt();
}

void FrontEnd::drawIfChanged() {
  std::string screen = screenText();
  // An unchanged screen prints nothing, shows no prompt and saves no snapshot.
  if (screen == lastScreen_) return;
  lastScreen_ = std::move(screen);
  if (interactive_) out_ << clearTerminal;
  out_ << text::visibleText(lastScreen_);
  if (interactive_) {
    printMessage(out_, lastMessage_);
    std::lock_guard lock(consoleMutex_);
    for (const auto& printed : consoleLines_) printMessage(out_, printed);
  }
  prompt();
  saveNumberedSnapshot();
}

std::string FrontEnd::screenText() const {
  auto window = UIApplication::shared().keyWindow();
  if (!window) return "(nothing on screen)\n";
  std::string header = "(no screen)";
  if (auto top = testing::topScreen()) {
    header = std::string(top->className());
    if (top->title()) header += " \"" + *top->title() + "\"";
  }
  std::string text = header + "\n" +
                     drawAsText(*window, columnsToDraw(options_.columns, interactive_)) +
                     formatActionList(findActionables(*window));
  if (UIApplication::shared().isIgnoringInteractionEvents()) {
    text += "(the app is ignoring touches right now)\n";
  }
  return text;
}

void FrontEnd::saveNumberedSnapshot() {
  if (!options_.snapshotDirectory) return;
  auto window = UIApplication::shared().keyWindow();
  if (!window) return;
  std::error_code error;
  std::filesystem::create_directories(*options_.snapshotDirectory, error);
  // The number is taken before writing, so a failed screen-003.png is followed by screen-004.png.
  const auto file = *options_.snapshotDirectory / numbered(++snapshotsSaved_);
  const SnapshotResult result = writeSnapshot(*window, file);
  if (!result.saved) out_ << "Could not save " << file.string() << ": " << result.error << '\n';
}

void FrontEnd::prompt() {
  if (interactive_) out_ << "> ";
  // Flushed even without a prompt, so a program reading the output sees each result as it comes.
  out_ << std::flush;
}

void FrontEnd::finish(int exitCode) {
  exitCode_ = exitCode;
  out_.flush();
  // Idle does nothing more once the code is set; the run ends when the application's loop stops.
  Application::stop();
}

}  // namespace platform::ui::frontend
