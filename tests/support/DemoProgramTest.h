#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoDevServer.h"
#include "tests/support/TempHome.h"

namespace tests {

// A test of the program in its terminal front end against the demo server, in a fresh app home.
// Skipped where the machine has no network route (the app then stays offline).
class DemoProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The program's options: its home, the demo server, snapshots in home/snaps, then `more`.
  std::vector<std::string> arguments(const std::vector<std::string>& more = {}) const;

  TempHome home;
  DemoDevServer demo;
};

}  // namespace tests
