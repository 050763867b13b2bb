#pragma once

#include <chrono>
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

}  // namespace tests
