#pragma once

#include <filesystem>

namespace tests {

// A fresh app home in a temp folder for one test: configures AppHome, reloads the user defaults
// from it, and removes the folder at the end.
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

}  // namespace tests
