#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempHome.h"

extern char** environ;

namespace {

// Runs the tests that `filter` names in a new process of this program, with `home` as HOME and
// no other say in where the app home is; their exit status.
int runTestsWithHome(const std::string& filter, const std::filesystem::path& home) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    if (name == "HOME" || name == "TALLOWMERE_HOME" || name.starts_with("XDG_")) continue;
    environment.push_back(variable);
  }
  environment.push_back("HOME=" + home.string());
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {program.data(), filterArgument.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A test without a home of its own (this one reaches the store through a cell's nib) must not
// reach the running user's home either.
TEST(TheTestProgram, NeverWritesInTheRunningUsersHome) {
  tests::TempHome scratch;
  const auto userHome = scratch.path() / "user";
  std::filesystem::create_directories(userHome);
  EXPECT_EQ(runTestsWithHome("CustomerEquipmentCard.TheCardSpansItsRow", userHome), 0);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(userHome))
    left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
