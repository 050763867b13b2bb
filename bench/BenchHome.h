#pragma once
// The app home a benchmark program works in: a temp folder, chosen before main and so before
// anything opens the store or a log, which never reaches the user's own home. It goes at exit.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/foundation/AppHome.h"

namespace bench {

class BenchHome {
 public:
  BenchHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tallowmere-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    platform::AppHome::shared().configure(root_);
  }
  ~BenchHome() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

  const std::filesystem::path& path() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace bench
