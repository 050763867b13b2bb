/*
 * Tests CommandLine::parse, which turns an argument list into server options, a help flag, an
 * optional speed-test port with its authority file, and an error string that is empty on success.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "devserver/CommandLine.h"

namespace {

using tallowmere::devserver::CommandLine;

TEST(CommandLine, ReadsPortAndDataFolder) {
  const auto folder = std::filesystem::temp_directory_path();
  // The data folder must exist, so the system temp directory is used.
  const auto line = CommandLine::parse({"--port", "8123", "--data", folder.string()});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.options.port, 8123);
  EXPECT_EQ(line.options.dataDirectory, folder);

  const auto defaults = CommandLine::parse({});
  EXPECT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.port, 0) << "a free port unless told otherwise";
  EXPECT_FALSE(defaults.helpRequested);
  EXPECT_TRUE(CommandLine::parse({"--help"}).helpRequested);
  EXPECT_FALSE(defaults.ndt7Port) << "no speed-test server unless asked for";

  // Port 0 is accepted here, and the authority file comes with the port.
  const auto ndt7 = CommandLine::parse({"--ndt7-port", "0", "--ndt7-ca-file", "/tmp/ca.pem"});
  EXPECT_EQ(ndt7.error, "");
  EXPECT_EQ(ndt7.ndt7Port, 0);
  EXPECT_EQ(ndt7.ndt7AuthorityFile, "/tmp/ca.pem");
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // The refused cases are a missing value, ports outside 0 to 65535, trailing letters, an empty
  // value, a missing folder, a file given as the data folder, an unknown flag, an authority file
  // without a port, and an empty authority file.
  const std::vector<std::vector<std::string>> refused = {
      {"--port"},
      {"--port", "-1"},
      {"--port", "65536"},
      {"--port", "80a"},
      {"--port", ""},
      {"--data", "/no/such/folder/anywhere"},
      {"--data", "/etc/hostname"},
      {"--verbose"},
      {"--ndt7-port", "x"},
      {"--ndt7-port", "70000"},
      {"--ndt7-ca-file", "/tmp/ca.pem"},
      {"--ndt7-port", "0", "--ndt7-ca-file", ""},
  };
  for (const auto& arguments : refused) {
    const auto line = CommandLine::parse(arguments);
    EXPECT_NE(line.error, "") << ::testing::PrintToString(arguments);
  }
}

}  // namespace
