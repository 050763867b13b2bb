#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace tests {

// What a run of the program `tallowmere` of this build left.
struct ProgramRun {
  int exitCode = -1;   // -1 when it did not end in time (it is then killed)
  std::string output;  // standard output and standard error, interleaved
};

// Runs the program with the arguments (no shell), standard input closed, and waits for it.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      std::chrono::seconds limit = std::chrono::seconds(60));

// The program running with its standard input on a pipe, for a test that reads what it shows
// before it decides what to type next (the front end takes piped lines as its commands).
class ProgramSession {
 public:
  explicit ProgramSession(const std::vector<std::string>& arguments);
  ~ProgramSession();  // kills the program if it still runs
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  bool started() const { return child_ > 0; }
  // Reads the output until `pattern` matches in what came after `from` (an offset into the
  // output); the match and its groups, or nothing when the program ended or the time ran out.
  std::optional<std::vector<std::string>> waitFor(
      const std::regex& pattern, std::size_t from = 0,
      std::chrono::seconds limit = std::chrono::seconds(30));
  // One command line.
  void send(const std::string& line);
  // Closes the program's input and waits for it to end.
  ProgramRun finish(std::chrono::seconds limit = std::chrono::seconds(30));

  const std::string& output() const { return output_; }

 private:
  // Appends what the program writes until `done` holds, it ends or the deadline passes; false
  // unless `done` held.
  template <class Done>
  bool readUntil(Done done, std::chrono::steady_clock::time_point deadline);

  pid_t child_ = -1;
  int input_ = -1;
  int outputPipe_ = -1;
  bool ended_ = false;
  std::string output_;
};

}  // namespace tests
