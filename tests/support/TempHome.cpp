#include "tests/support/TempHome.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "corvina/LogUtility/LogTracer.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/net/RequestSession.h"

namespace tests {
namespace {

std::mutex& removedMutex() {
  static auto* const mutex = new std::mutex();
  return *mutex;
}

// Homes removed so far, for the sweep at the end of the run.
std::vector<std::filesystem::path>& removedHomes() {
  static auto* const homes = new std::vector<std::filesystem::path>();
  return *homes;
}

}  // namespace

TempHome::TempHome() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tallowmere-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  platform::AppHome::shared().configure(path_);
  platform::UserDefaults::standard().reload();
  // A speed test opened by a test never reaches the public Locate service: this port is closed.
  platform::ndt7::NDT7DiscoverySettings{kClosedLocateURL, ""}.store();
}

TempHome::~TempHome() {
  // What the test started may still write into the home: a transfer under way logs its outcome,
  // trace records wait on their queue. They go first, or a late line would make the home's log
  // folder anew once it is gone.
  platform::net::RequestSession::waitForTransfersForTesting(std::chrono::seconds(5));
  corvina::LogTracer::serialQueue()->sync([] {});
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  std::lock_guard lock(removedMutex());
  removedHomes().push_back(path_);
}

void removeLeftoverHomes() {
  std::lock_guard lock(removedMutex());
  for (const auto& home : removedHomes()) {
    std::error_code error;
    std::filesystem::remove_all(home, error);
  }
}

}  // namespace tests
