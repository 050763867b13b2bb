#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/UIImage.h"
#include "tests/support/TempHome.h"

namespace {

// A HOME of its own for the whole process, with the XDG folders inside it, made before any test
// runs: a test that reaches the default app home (or a library that writes a cache) never
// touches the running user's own files.
std::filesystem::path makeScratchHome() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tallowmere-tests-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path home = pattern;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (home / ".local" / "state").c_str(), 1);
  ::unsetenv("TALLOWMERE_HOME");
  return home;
}

}  // namespace

// Tests end while requests they started may still be finishing on their own threads. Leaving
// without static destruction keeps those threads off torn-down singletons, as the program itself
// leaves.
int main(int argc, char** argv) {
  const auto scratchHome = makeScratchHome();
  testing::InitGoogleTest(&argc, argv);
  // The app's own images, as the program reads them.
  platform::ui::UIImage::setAssetDirectories({platform::Bundle::main().assetCatalogue()});
  const int result = RUN_ALL_TESTS();
  tests::removeLeftoverHomes();
  std::fflush(nullptr);
  std::error_code error;
  std::filesystem::remove_all(scratchHome, error);
  _exit(result);
}
