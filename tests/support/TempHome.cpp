#include "tests/support/TempHome.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"

namespace tests {

TempHome::TempHome() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tallowmere-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  platform::AppHome::shared().configure(path_);
  platform::UserDefaults::standard().reload();
}

TempHome::~TempHome() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace tests
