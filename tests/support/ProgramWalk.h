#pragma once

#include <cstddef>
#include <string>

#include "tests/support/ProgramRun.h"

namespace tests {

// A walk through the program in its terminal front end, step by step: each step waits for what
// it acts on to be listed after the last command, so item numbers are read, never assumed.
// The checks fail the running test (use them under ASSERT_NO_FATAL_FAILURE).
class ProgramWalk {
 public:
  explicit ProgramWalk(ProgramSession& app) : app_(app) {}

  // Waits until `pattern` (whose first group is an item number) shows after the last command,
  // then sends `command` followed by that number and `rest`.
  void act(const std::string& pattern, const std::string& command, const std::string& rest = "");
  // Lets the screen settle (slides and look-ups end), then sends `command` with the number of
  // the last listed item that reads `item`, and `rest`.
  void actOnSettled(const std::string& item, const std::string& command,
                    const std::string& rest = "");
  // Waits until a table not covered by anything lists a row `title` after the last command, then
  // picks that row (`title` is a pattern, matched against the row's first text).
  void pickRow(const std::string& title);
  // Signs the demo `user` in with the data set's password and waits for home.
  void signIn(const std::string& user);
  // Taps the menu button `menuButton` (a pattern whose first group is its item number), opens the
  // side menu's settings and switches offline mode on there, confirmed.
  void switchOfflineModeOn(const std::string& menuButton);
  // Waits until `pattern` shows after the last command.
  void waitToSee(const std::string& pattern);
  // Lets the app run a second at a time until `pattern` shows, for at most `seconds`: the
  // output from the first of these waits on.
  std::string runUntilShown(const std::string& pattern, int seconds);
  // One command; what it shows is looked at from here on (after a snapshot or a comment, from the
  // screen shown last).
  void send(const std::string& line);
  // Lets the app run for `seconds`, then waits until the front end has read the next line: the
  // listing shown last is then the screen the next command acts on.
  void settle(int seconds);
  // The screen and items shown last.
  std::string lastListing() const;
  // The number of the last item of the listing shown last whose text matches `pattern`.
  std::string lastItem(const std::string& pattern) const;
  // What the program showed since the last command.
  std::string sinceLastCommand() const { return app_.output().substr(from_); }

 private:
  ProgramSession& app_;
  std::size_t from_ = 0;
};

}  // namespace tests
