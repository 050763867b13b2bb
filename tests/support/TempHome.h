#pragma once

#include <filesystem>

namespace tests {

// Where a fresh home's speed test looks for its server: a closed port of this machine.
inline constexpr const char* kClosedLocateURL = "http://127.0.0.1:9/v2/nearest/ndt/ndt7";

// A fresh app home in a temp folder for one test: configures AppHome, reloads the user defaults
// from it, points the speed test at a closed local port, and removes the folder at the end.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Removes again the homes of tests that ended: a request a test started may finish on its own
// thread after the test, and its log line make the folder anew. Called once the tests have run.
void removeLeftoverHomes();

}  // namespace tests
