// How the build treats warnings, read from the compile commands of a configured (not built)
// folder: fatal in every build type; at -O2/-O3 only GCC 12's known false positives are not.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/TempHome.h"

extern char** environ;

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Configures the tree into `folder` with `options`; the exit status.
int configure(const std::filesystem::path& folder, const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {TALLOWMERE_CMAKE,
                                        "-S",
                                        TALLOWMERE_SOURCE_DIR,
                                        "-B",
                                        folder.string(),
                                        "-G",
                                        "Ninja",
                                        "-DTALLOWMERE_TESTS=OFF",
                                        "-DTALLOWMERE_BENCH=OFF"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The compile command of one of our sources in the configured folder.
std::string commandOf(const std::filesystem::path& folder, const std::string& source) {
  std::ifstream file(folder / "compile_commands.json");
  const auto commands = nlohmann::json::parse(file, nullptr, false);
  if (!commands.is_array()) return "";
  for (const auto& entry : commands) {
    if (entry.value("file", "").ends_with(source)) return entry.value("command", "");
  }
  return "";
}

TEST(WarningFlags, StopEveryBuildTypeAndOnlyTheOptimisersFalsePositivesWarn) {
  const std::string source = "platform/foundation/AppHome.cpp";
  const auto fatal = HasSubstr(" -Werror ");
  const char* const stringOptimiserFlags[] = {" -Wno-error=stringop-overflow ",
                                              " -Wno-error=restrict "};
  const char* const outOfBounds = " -Wno-error=array-bounds ";
  tests::TempHome home;

  // The default build demotes none of them.
  const auto folder = home.path() / "configured";
  ASSERT_EQ(configure(folder, {}), 0);
  const std::string defaultCommand = commandOf(folder, source);
  EXPECT_THAT(defaultCommand, AllOf(HasSubstr(" -O1 "), fatal));
  for (const char* flag : stringOptimiserFlags) EXPECT_THAT(defaultCommand, Not(HasSubstr(flag)));
  EXPECT_THAT(defaultCommand, Not(HasSubstr(outOfBounds)));

  // Release demotes the string optimiser's two; an out-of-bounds read in our code stays fatal.
  ASSERT_EQ(configure(folder, {"-DCMAKE_BUILD_TYPE=Release"}), 0);
  const std::string releaseCommand = commandOf(folder, source);
  EXPECT_THAT(releaseCommand, AllOf(HasSubstr(" -O3 "), fatal));
  for (const char* flag : stringOptimiserFlags) EXPECT_THAT(releaseCommand, HasSubstr(flag));
  EXPECT_THAT(releaseCommand, Not(HasSubstr(outOfBounds)));
}

}  // namespace
