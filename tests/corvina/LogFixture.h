#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/ui/DeviceProfile.h"
#include "tests/support/TempHome.h"

namespace tests {

// 2024-03-05 14:03:27 UTC.
std::chrono::system_clock::time_point march5();

// A fresh app home, the clock pinned at march5(), locale en_US, UTC as the local zone, the
// framework's settings fresh and its console switch on.
class LogFixture : public ::testing::Test {
 protected:
  LogFixture();
  ~LogFixture() override;

  std::filesystem::path documents() const { return home_.path() / "Documents"; }
  std::filesystem::path logs() const { return documents() / "Logs"; }

  TempHome home_;
};

// A phone with an iPhone 13's screen: 390 x 844 points at 3 pixels a point, home indicator.
platform::ui::DeviceProfile iPhone13Profile();

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace tests
