#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/frontend/CommandInterpreter.h"
#include "platform/ui/frontend/FrontEndOptions.h"

namespace platform::ui::frontend {

class CommandSource;

// Runs the program's screens in the terminal: sets the device profile and the renderer's font
// metrics, runs `launch` on the main queue (it makes and shows the windows), then runs the main
// loop in real time. Whenever the loop goes idle, the key window is drawn as text on `out` if it
// changed since it was last drawn (and saved as a PNG in the snapshot folder, when there is one),
// with what the app printed since the last command when a person watches, and the next command is
// carried out: from the script, else from standard input. Answers the
// program's exit status: 0 after `quit` or the end of the commands, 1 when a command of a script
// or of piped input failed or the script can't be read.
int runFrontEnd(const FrontEndOptions& options, std::function<void()> launch, std::ostream& out);

// The part of the front end that the main loop calls when it is idle.
class FrontEnd {
 public:
  // `interactive`: a person at a terminal, who sees a fresh screen for every change and a
  // prompt; otherwise commands are echoed and a failing one is reported as an error, which ends
  // a script's run but not a piped session's.
  FrontEnd(FrontEndOptions options, std::unique_ptr<CommandSource> commands, std::ostream& out,
           bool interactive);
  ~FrontEnd();

  void idle();
  bool isFinished() const { return exitCode_.has_value(); }
  int exitCode() const { return exitCode_.value_or(0); }

 private:
  // Whether the next command may run: the screen has settled, or has kept changing for too long.
  // While it settles, the queue is woken again shortly.
  bool screenHasSettled();
  // Whether `line` is a scan that waits for a camera still starting.
  bool waitsForCamera(const std::string& line);
  // Whether a wait begun at `since` (set now when empty) may go on: then the queue is woken again
  // shortly.
  bool stillWaiting(std::optional<dispatch::MainQueue::TimePoint>& since,
                    dispatch::MainQueue::Duration longest);
  void drawIfChanged();
  std::string screenText() const;
  void saveNumberedSnapshot();
  void carryOut(const std::string& line);
  void finish(int exitCode);
  void prompt();

  FrontEndOptions options_;
  std::unique_ptr<CommandSource> commands_;
  std::ostream& out_;
  bool interactive_;
  CommandInterpreter interpreter_;
  std::string lastScreen_;
  std::string lastMessage_;
  int linesRead_ = 0;
  // A command of this piped session failed: its run ends with status 1.
  bool failed_ = false;
  int snapshotsSaved_ = 0;
  // What the app printed on the console since the last command: a person at a terminal sees it
  // again under each fresh screen, which would otherwise wipe it (a sign-in address, say).
  std::mutex consoleMutex_;
  std::vector<std::string> consoleLines_;
  // While `wait` lets the app run: when the next command may come, by the main queue's clock.
  std::optional<std::chrono::steady_clock::time_point> resumeAt_;
  // Since when the screen has been found unsettled, and since when a scan waits for a camera, by
  // the main queue's clock.
  std::optional<dispatch::MainQueue::TimePoint> unsettledSince_;
  std::optional<dispatch::MainQueue::TimePoint> cameraAwaitedSince_;
  // The command read that waits for its turn.
  std::optional<std::string> heldLine_;
  std::optional<int> exitCode_;
};

}  // namespace platform::ui::frontend
