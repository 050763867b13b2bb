#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "tests/support/TempHome.h"

namespace tests {

// 2024-03-05 14:03:27 UTC.
inline std::chrono::system_clock::time_point march5() {
  using namespace std::chrono;
  return sys_days{year{2024} / 3 / 5} + hours{14} + minutes{3} + seconds{27};
}

// A fresh app home, the clock pinned at march5(), locale en_US and UTC as the local zone.
class LogFixture : public ::testing::Test {
 protected:
  LogFixture() {
    platform::Clock::setNowForTesting(march5());
    platform::text::setDefaultLocaleForTesting("en_US");
    platform::text::TimeZone::setCurrentForTesting(platform::text::TimeZone::utc());
  }
  ~LogFixture() override {
    platform::Clock::setNowForTesting(std::nullopt);
    platform::text::setDefaultLocaleForTesting(std::nullopt);
    platform::text::TimeZone::setCurrentForTesting(std::nullopt);
  }

  std::filesystem::path documents() const { return home_.path() / "Documents"; }
  std::filesystem::path logs() const { return documents() / "Logs"; }

  TempHome home_;
};

std::string readFile(const std::filesystem::path& file);

}  // namespace tests
