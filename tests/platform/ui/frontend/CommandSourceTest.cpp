/*
 * Checks the two command sources through the Next states they report. A script stream gives each
 * line in turn, blank and comment lines included and a trailing carriage return dropped, then
 * reports ended on every later call. Standard input, replaced by a pipe, reports notYet until a
 * whole line arrives and keeps a partial line buffered. A whole line wakes the main queue, and the
 * end of input gives the unfinished last line before ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/frontend/CommandSource.h"
#include "tests/support/MainQueuePump.h"

namespace platform::ui::frontend {
namespace {

using State = CommandSource::Next::State;

TEST(ScriptCommandsTest, GivesEveryLineThenEnds) {
  // Lines split on the newline and the carriage return before it is dropped, so "tap 1\r\n" gives
  // "tap 1"; "quit" needs no newline.
  std::istringstream script("tap 1\r\n\n# note\nquit");
  ScriptCommands commands(script);
  for (const char* line : {"tap 1", "", "# note", "quit"}) {
    const auto next = commands.next();
    EXPECT_EQ(next.state, State::line);
    EXPECT_EQ(next.line, line);
  }
  EXPECT_EQ(commands.next().state, State::ended);
  // Asking again after the end keeps reporting ended.
  EXPECT_EQ(commands.next().state, State::ended);
}

// Standard input replaced by a pipe the test writes to, as a person's typing would arrive.
class StandardInputCommandsTest : public ::testing::Test {
 protected:
  StandardInputCommandsTest() {
    // Members such as queue_ already exist here, before the pipe replaces descriptor 0.
    EXPECT_EQ(pipe(pipe_), 0);
    savedInput_ = dup(STDIN_FILENO);
    dup2(pipe_[0], STDIN_FILENO);
  }
  ~StandardInputCommandsTest() override {
    // Closing the write end first ends the input for any reader before the real standard input is
    // restored.
    if (pipe_[1] >= 0) close(pipe_[1]);
    dup2(savedInput_, STDIN_FILENO);
    close(savedInput_);
    close(pipe_[0]);
  }
  void type(const std::string& text) {
    ASSERT_EQ(write(pipe_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void closeInput() {
    close(pipe_[1]);
    // Marking the end as closed stops the destructor from closing it a second time.
    pipe_[1] = -1;
  }
  // Pumps the main queue until the reader has woken it with something other than "not yet".
  CommandSource::Next nextArriving(CommandSource& commands) {
    CommandSource::Next next;
    dispatch::mainQueue().runUntil(
        [&] {
          // Each pass asks again, so a notYet answer just lets the queue run on until the
          // five-second limit.
          next = commands.next();
          return next.state != State::notYet;
        },
        std::chrono::seconds(5));
    return next;
  }

  tests::VirtualMainQueue queue_;
  int pipe_[2] = {-1, -1};
  int savedInput_ = -1;
};

TEST_F(StandardInputCommandsTest, LinesArriveWholeAndTheEndOfInputEndsThem) {
  StandardInputCommands commands;
  EXPECT_EQ(commands.next().state, State::notYet);
  type("tap ");
  // The typed text is split across writes and holds one whole line plus the start of another.
  type("1\ntype 2 a");
  auto& queue = dispatch::mainQueue();
  EXPECT_TRUE(queue.runUntil([&] { return queue.pendingCount() > 0; }, std::chrono::seconds(5)))
      << "a whole line wakes the main queue";
  auto next = commands.next();
  EXPECT_EQ(next.state, State::line);
  EXPECT_EQ(next.line, "tap 1");
  // "type 2 a" has no newline yet, so it stays buffered.
  EXPECT_EQ(commands.next().state, State::notYet) << "half a line waits for its end";

  type("bc\r\n");
  next = nextArriving(commands);
  EXPECT_EQ(next.line, "type 2 abc");
  type("quit");
  // Closing the write end is the end of input that lets the unfinished "quit" through.
  closeInput();
  next = nextArriving(commands);
  EXPECT_EQ(next.line, "quit") << "a last line without its end still counts";
  EXPECT_EQ(nextArriving(commands).state, State::ended);
}

}  // namespace
}  // namespace platform::ui::frontend
