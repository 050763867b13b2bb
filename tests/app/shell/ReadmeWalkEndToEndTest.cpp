#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/InternetReachability.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path& sourceRoot() {
  static const auto root = DemoDevServer::dataFolder().parent_path().parent_path();
  return root;
}

bool isFrontEndCommandOrComment(const std::string& line) {
  if (line.starts_with("#")) return true;
  static const std::vector<std::string> commands = {
      "tap",  "type",  "clear", "return", "row",  "scroll", "alert", "spin",
      "back", "swipe", "open",  "scan",   "wait", "snap",   "help",  "quit"};
  std::istringstream words(line);
  std::string first;
  words >> first;
  return std::find(commands.begin(), commands.end(), first) != commands.end();
}

// The README's fenced blocks without a language whose every line is a front-end command (or a
// comment): the walk-throughs a reader pastes.
std::vector<std::vector<std::string>> walkThroughs(const std::filesystem::path& readme) {
  std::ifstream file(readme);
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> block;
  bool inBlock = false;
  bool plain = false;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("```")) {
      if (inBlock && plain && !block.empty() &&
          std::all_of(block.begin(), block.end(), isFrontEndCommandOrComment)) {
        blocks.push_back(block);
      }
      plain = !inBlock && line == "```";
      inBlock = !inBlock;
      block.clear();
      continue;
    }
    if (inBlock && line.find_first_not_of(' ') != std::string::npos) block.push_back(line);
  }
  return blocks;
}

TEST(ReadmeWalkEndToEndTest, TheWalkThroughsPastedAsOneScriptRunEveryCommand) {
  if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
  auto blocks = walkThroughs(sourceRoot() / "README.md");
  ASSERT_GE(blocks.size(), 3u) << "the sign-in, search and barcode walk-throughs";
  // The sign-in comes first; the others each start from home, in the README's order.
  const auto signIn = std::find_if(blocks.begin(), blocks.end(), [](const auto& block) {
    return std::any_of(block.begin(), block.end(),
                       [](const std::string& line) { return line.starts_with("type 2 jmorgan"); });
  });
  ASSERT_NE(signIn, blocks.end());
  std::rotate(blocks.begin(), signIn, signIn + 1);

  TempHome home;
  DemoDevServer demo;
  const auto script = home.path() / "readme-walk.txt";
  {
    std::ofstream file(script);
    for (const auto& block : blocks) {
      for (std::string line : block) {
        // Paths in the walk-throughs are the repository's.
        if (line.starts_with("scan ")) line.insert(5, sourceRoot().string() + "/");
        file << line << '\n';
      }
    }
  }
  auto arguments = demo.programArguments(home.path());
  arguments.insert(arguments.end(), {"--script", script.string()});
  const ProgramRun run = runProgram(arguments, std::chrono::seconds(90));

  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("error: line"))) << run.output;
  EXPECT_EQ(demo.server().requestsTo("user/ValidateAppUser").size(), 1u);
  EXPECT_FALSE(demo.server().requestsTo("Equipment/FindUnitNumbers").empty());
  EXPECT_FALSE(demo.server().requestsTo("Equipment/getEquipmentConfigurationByUnit").empty());
  EXPECT_FALSE(demo.server().requestsTo("Equipment/findUnitByBarcode").empty());
  EXPECT_THAT(run.output, HasSubstr("Showed the camera Code 128 \"TM0000001\""));
}

}  // namespace
}  // namespace tests
