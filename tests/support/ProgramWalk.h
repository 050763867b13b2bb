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
  // Waits until `pattern` shows after the last command.
  void waitToSee(const std::string& pattern);
  // One command; what it shows is looked at from here on.
  void send(const std::string& line);
  // Lets the app run for `seconds`, then waits until the front end has read the next line: the
  // listing shown last is then the screen the next command acts on.
  void settle(int seconds);
  // The number of the last item of the listing shown last whose text matches `pattern`.
  std::string lastItem(const std::string& pattern) const;
  // What the program showed since the last command.
  std::string sinceLastCommand() const { return app_.output().substr(from_); }

 private:
  ProgramSession& app_;
  std::size_t from_ = 0;
};

}  // namespace tests
