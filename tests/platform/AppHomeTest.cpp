/*
 * Tests how the app home root is resolved and prepared. The table shows resolve's order: the
 * argument first, then TALLOWMERE_HOME, then XDG_DATA_HOME with "tallowmere" appended, and last
 * HOME/.local/share/tallowmere. Empty values count as unset, and a relative XDG_DATA_HOME is
 * passed over. The configure tests check that the shared instance creates the root and its
 * standard subfolders at mode 0700, leaves an existing root's mode alone, and returns false when a
 * folder cannot be made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/foundation/AppHome.h"
#include "tests/support/TempHome.h"

namespace {

namespace fs = std::filesystem;
using platform::AppHome;

// Sets the variables of one case and puts the previous ones back afterwards.
class ScopedEnvironment {
 public:
  // Each variable's current value, or its absence as nullopt, is saved before the case's value is
  // applied, and a nullopt value unsets the variable.
  explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      apply(name, value);
    }
  }
  // Map keys are unique, so each variable goes back to exactly its earlier state, including being
  // absent.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) apply(name, value);
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

struct ResolveCase {
  std::string name;
  std::optional<std::string> homeArg;
  std::optional<std::string> tallowmereHome;
  std::optional<std::string> xdgDataHome;
  fs::path expected;
};

class AppHomeResolve : public ::testing::TestWithParam<ResolveCase> {};

// HOME is fixed at /home/field so that the fallback cases have a known expected path.
TEST_P(AppHomeResolve, FollowsArgumentThenEnvironment) {
  const auto& c = GetParam();
  ScopedEnvironment env({{"TALLOWMERE_HOME", c.tallowmereHome},
                         {"XDG_DATA_HOME", c.xdgDataHome},
                         {"HOME", std::string("/home/field")}});
  EXPECT_EQ(AppHome::resolve(c.homeArg), c.expected);
}

// For example, RelativeXdgIgnored skips "rel/data" and falls through to
// /home/field/.local/share/tallowmere. RelativeArgumentMadeAbsolute turns "rel/home" into the
// current directory joined with rel/home, normalized. Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, AppHomeResolve,
    ::testing::Values(
        ResolveCase{"ArgumentWins", "/a/home", "/b", "/c", "/a/home"},
        ResolveCase{"EnvironmentNext", std::nullopt, "/b/home", "/c", "/b/home"},
        ResolveCase{"EmptyArgumentIsUnset", "", "/b/home", std::nullopt, "/b/home"},
        ResolveCase{"XdgDataHome", std::nullopt, std::nullopt, "/c/data", "/c/data/tallowmere"},
        ResolveCase{"EmptyEnvironmentIsUnset", std::nullopt, "", "/c/data", "/c/data/tallowmere"},
        ResolveCase{"RelativeXdgIgnored", std::nullopt, std::nullopt, "rel/data",
                    "/home/field/.local/share/tallowmere"},
        ResolveCase{"UserHomeLast", std::nullopt, std::nullopt, std::nullopt,
                    "/home/field/.local/share/tallowmere"},
        ResolveCase{"RelativeArgumentMadeAbsolute", "rel/home", std::nullopt, std::nullopt,
                    (fs::current_path() / "rel/home").lexically_normal()}),
    [](const auto& info) { return info.param.name; });

// Keeps only the permission bits, so a directory mode of 040700 gives 0700. A failed stat gives 0,
// which fails a mode check instead of raising an error.
mode_t modeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(AppHomeTest, ConfigureCreatesPrivateFolders) {
  tests::TempHome temp;
  const fs::path root = temp.path() / "new" / "home";
  auto& home = AppHome::shared();
  ASSERT_TRUE(home.configure(root));

  EXPECT_EQ(home.root(), root);
  // The list also covers root/Library and the root itself, so the folders made along the way are
  // checked for mode 0700 as well.
  const std::vector<std::pair<fs::path, fs::path>> folders = {
      {home.documents(), root / "Documents"},
      {home.applicationSupport(), root / "Library" / "Application Support"},
      {home.preferences(), root / "Library" / "Preferences"},
      {home.caches(), root / "Library" / "Caches"},
      {home.tmp(), root / "tmp"},
      {root / "Library", root / "Library"},
      {root, root},
  };
  for (const auto& [actual, expected] : folders) {
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(fs::is_directory(expected)) << expected;
    EXPECT_EQ(modeOf(expected), 0700u) << expected;
  }
}

TEST(AppHomeTest, ExistingRootKeepsItsMode) {
  tests::TempHome temp;
  const fs::path root = temp.path() / "shared";
  ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
  ::chmod(root.c_str(), 0755);
  ASSERT_TRUE(AppHome::shared().configure(root));
  EXPECT_EQ(modeOf(root), 0755u);
  EXPECT_EQ(modeOf(root / "Documents"), 0700u);
}

TEST(AppHomeTest, ConfigureReportsFolderThatCannotBeMade) {
  tests::TempHome temp;
  const fs::path file = temp.path() / "plain-file";
  // A regular file sits where the parent directory would have to be, so configure cannot create
  // file/home.
  std::ofstream(file) << "x";
  EXPECT_FALSE(AppHome::shared().configure(file / "home"));
}

}  // namespace
