#include "tests/support/TempHome.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ndt7/NDT7Settings.h"

namespace tests {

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
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace tests
