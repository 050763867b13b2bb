#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/IdentitySettings.h"
#include "app/shell/ProgramOptions.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ndt7/NDT7Settings.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using tallowmere::ProgramOptions;
using Arguments = std::vector<std::string>;

TEST(ProgramOptionsTest, ArgumentsAreReadOrRefused) {
  struct Case {
    Arguments arguments;
    std::string error;
    std::optional<std::string> home;
    std::optional<std::string> serviceUrl;
  };
  const Case cases[] = {
      {{}, "", std::nullopt, std::nullopt},
      {{"--home", "/tmp/h", "--service-url", "http://127.0.0.1:8080/", "--tenant", "T1"},
       "",
       "/tmp/h",
       "http://127.0.0.1:8080/"},
      {{"--service-url", "http://127.0.0.1:8080/"},
       "--service-url and --tenant go together",
       {},
       {}},
      {{"--tenant", "T1"}, "--service-url and --tenant go together", {}, {}},
      {{"--home"}, "--home needs a value", {}, {}},
      {{"--home", ""}, "--home needs a value", {}, {}},
      {{"--colour"}, "unknown argument: --colour", {}, {}},
      {{"--service-url", "http://user:password@127.0.0.1:8080/", "--tenant", "T1"},
       "--service-url must not hold a user name or password",
       {},
       {}},
      // The settings screen's rules: plain http only to this machine, a URL's shape, a tenant.
      {{"--service-url", "http://192.0.2.2:8080/", "--tenant", "T1"},
       "--service-url must start with https:// (plain http:// only for this device)",
       {},
       {}},
      {{"--service-url", "notaurl", "--tenant", "T1"},
       "--service-url is not a valid service URL (http[s]://host[:port]/path/)",
       {},
       {}},
      // What is kept must be text; a home is a path and may hold any bytes.
      {{"--service-url", "http://127.0.0.1:8080/", "--tenant", "TALL\xe9"},
       "--tenant must be UTF-8 text",
       {},
       {}},
      {{"--service-url", "http://127.0.0.1:8080/\xff", "--tenant", "T1"},
       "--service-url must be UTF-8 text",
       {},
       {}},
      {{"--graph-endpoint", "http://127.0.0.1:9/\xc3"},
       "--graph-endpoint must be UTF-8 text",
       {},
       {}},
      {{"--home", "/tmp/h\xe9"}, "", "/tmp/h\xe9", std::nullopt},
      {{"--service-url", "https://service.example.com/api/", "--tenant", "T1"},
       "",
       {},
       "https://service.example.com/api/"},
      {{"--service-url", "http://127.0.0.1:8080/", "--tenant", " "},
       "--tenant needs a value",
       {},
       {}},
  };
  for (const auto& c : cases) {
    const auto options = ProgramOptions::parse(c.arguments);
    EXPECT_EQ(options.error, c.error) << ::testing::PrintToString(c.arguments);
    if (!c.error.empty()) continue;
    EXPECT_EQ(options.home, c.home);
    EXPECT_EQ(options.serviceUrl, c.serviceUrl);
  }
  EXPECT_TRUE(ProgramOptions::parse({"--help"}).helpRequested);
}

TEST(ProgramOptionsTest, TheHomeAndTheEnteredSettingsAreTaken) {
  TempHome scratch;
  const auto chosen = scratch.path() / "chosen home";
  const auto options = ProgramOptions::parse(
      {"--home", chosen.string(), "--service-url", "http://127.0.0.1:9/", "--tenant", "TALLOW01"});
  ASSERT_TRUE(options.applyToHome());

  EXPECT_EQ(platform::AppHome::shared().root(), chosen);
  auto& defaults = platform::UserDefaults::standard();
  EXPECT_EQ(defaults.string("ServiceUrl"), "http://127.0.0.1:9/");
  EXPECT_EQ(defaults.string("TenantCode"), "TALLOW01");
  // The settings are kept in the chosen home.
  defaults.reload();
  EXPECT_EQ(defaults.string("TenantCode"), "TALLOW01");
}

TEST(ProgramOptionsTest, WhatAnEarlierRunLeftInTheScratchFolderGoesAtLaunch) {
  TempHome scratch;
  const auto home = scratch.path() / "home";
  // A report's store copy left by quitting while the mail composer was open.
  const auto copies = home / "tmp" / "5B1C7F1E-0D2A-4F57-9C61-1A2B3C4D5E6F";
  std::filesystem::create_directories(copies);
  std::ofstream(copies / "Tallowmere.sqlite.zip") << "the user's data";
  std::ofstream(home / "tmp" / "Download-1.tmp") << "part";

  ASSERT_TRUE(ProgramOptions::parse({"--home", home.string()}).applyToHome());
  EXPECT_TRUE(std::filesystem::is_directory(home / "tmp"));
  EXPECT_TRUE(std::filesystem::is_empty(home / "tmp"));
}

// This process stands for an instance building a report in the home; the program launched
// beside it is a second instance on the same home.
TEST(ProgramOptionsTest, ALaunchBesideARunningInstanceLeavesTheScratchFolderAlone) {
  TempHome scratch;
  const auto home = scratch.path() / "home";
  ASSERT_TRUE(ProgramOptions::parse({"--home", home.string()}).applyToHome());
  const auto copies = home / "tmp" / "5B1C7F1E-0D2A-4F57-9C61-1A2B3C4D5E6F";
  std::filesystem::create_directories(copies);
  std::ofstream(copies / "Tallowmere.sqlite") << "the store's copy, being zipped";

  const auto beside = runProgram({"--home", home.string()});
  EXPECT_EQ(beside.exitCode, 0) << beside.output;
  EXPECT_TRUE(std::filesystem::exists(copies / "Tallowmere.sqlite")) << "in use by this instance";

  // This instance goes (its home changes); the next launch finds the copy left over.
  ASSERT_TRUE(ProgramOptions::parse({"--home", (scratch.path() / "other").string()}).applyToHome());
  const auto after = runProgram({"--home", home.string()});
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_TRUE(std::filesystem::is_empty(home / "tmp"));
}

TEST(ProgramOptionsTest, TheEnteredSettingsAreStoredWithoutWhiteSpaceAtTheirEnds) {
  TempHome scratch;
  const auto options = ProgramOptions::parse({"--home", scratch.path().string(), "--service-url",
                                              "http://127.0.0.1:9/ \n", "--tenant", "\tTALLOW01 "});
  ASSERT_TRUE(options.applyToHome());
  auto& defaults = platform::UserDefaults::standard();
  EXPECT_EQ(defaults.string("ServiceUrl"), "http://127.0.0.1:9/");
  EXPECT_EQ(defaults.string("TenantCode"), "TALLOW01");
}

TEST(ProgramOptionsTest, SettingsThatCannotBeKeptAreReported) {
  TempHome scratch;
  // A folder where the defaults file belongs: the home is there, the file can't be written.
  const auto file = platform::AppHome::shared().preferences() /
                    (platform::Bundle::main().bundleIdentifier() + ".json");
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "in the way");
  const auto options = ProgramOptions::parse({"--home", scratch.path().string(), "--service-url",
                                              "http://127.0.0.1:9/", "--tenant", "TALLOW01"});
  ASSERT_EQ(options.error, "");
  EXPECT_FALSE(options.applyToHome());
}

TEST(ProgramOptionsTest, TheGraphBaseJoinsTheIdentitySettingsGivenBefore) {
  TempHome scratch;
  const auto file = platform::AppHome::shared().preferences() / "IdentitySettings.json";
  std::ofstream(file) << R"({"clientId": "c1", "redirectUri": "msauth.x://auth"})";
  const auto options = ProgramOptions::parse(
      {"--home", scratch.path().string(), "--graph-endpoint", "http://127.0.0.1:9/"});
  ASSERT_EQ(options.error, "");
  ASSERT_TRUE(options.applyToHome());

  const auto settings = tallowmere::IdentitySettings::load();
  EXPECT_EQ(settings.graphEndpoint, "http://127.0.0.1:9/");
  EXPECT_EQ(settings.clientId, "c1");
  EXPECT_EQ(settings.redirectUri, "msauth.x://auth");
  EXPECT_EQ(ProgramOptions::parse({"--graph-endpoint"}).error, "--graph-endpoint needs a value");
}

TEST(ProgramOptionsTest, TheSpeedTestIsPointedAtAnotherLocateService) {
  TempHome scratch;
  const auto options = ProgramOptions::parse(
      {"--home", scratch.path().string(), "--speed-test-locate-url",
       "http://127.0.0.1:9/v2/nearest/ndt/ndt7", "--speed-test-ca-file", "/tmp/ndt7-ca.pem"});
  ASSERT_EQ(options.error, "");
  ASSERT_TRUE(options.applyToHome());

  const platform::ndt7::NDT7Settings settings;
  EXPECT_EQ(settings.locateURL, "http://127.0.0.1:9/v2/nearest/ndt/ndt7");
  EXPECT_EQ(settings.extraTrustAnchorsFile, "/tmp/ndt7-ca.pem");
  EXPECT_EQ(ProgramOptions::parse({"--speed-test-ca-file", "/tmp/ndt7-ca.pem"}).error,
            "--speed-test-ca-file goes with --speed-test-locate-url");
}

}  // namespace
}  // namespace tests
