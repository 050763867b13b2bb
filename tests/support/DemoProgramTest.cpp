/*
 * Skips each test in SetUp when there is no network route, though the fixture's home and demo
 * server are already built by then. arguments puts the caller's options after the fixed ones.
 */
#include "tests/support/DemoProgramTest.h"

#include "app/core/InternetReachability.h"

namespace tests {

void DemoProgramTest::SetUp() {
  if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
}

std::vector<std::string> DemoProgramTest::arguments(const std::vector<std::string>& more) const {
  auto arguments = demo.programArguments(home.path());
  arguments.insert(arguments.end(), {"--snapshot-dir", (home.path() / "snaps").string()});
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

}  // namespace tests
