/*
 * Parses the dev server's arguments in one left-to-right pass. Help flags are only noted, each of
 * the four value options consumes the next argument, and the first problem found is stored in
 * error and ends the scan. A final check ties --ndt7-ca-file to --ndt7-port.
 */
#include "devserver/CommandLine.h"

#include <charconv>
#include <system_error>

namespace tallowmere::devserver {
namespace {

std::optional<int> portNumber(const std::string& value) {
  int port = -1;
  // from_chars must consume the whole text and land in 0..65535: "8080" passes, while "80x", "-1",
  // "70000", "+80" and "" fail.
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), port);
  if (failure != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
    return std::nullopt;
  return port;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  // The loop also stops once error is set, so later arguments go unchecked.
  for (std::size_t index = 0; index < arguments.size() && line.error.empty(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--help" || argument == "-h") {
      line.helpRequested = true;
      continue;
    }
    // Any other token is rejected, including a stray value or a joined form such as --port=8080.
    if (argument != "--port" && argument != "--data" && argument != "--ndt7-port" &&
        argument != "--ndt7-ca-file") {
      line.error = "unknown argument: " + argument;
      break;
    }
    // An option given as the last argument has no value.
    if (index + 1 == arguments.size()) {
      line.error = argument + " needs a value";
      break;
    }
    // The next argument is taken even if it starts with --, so "--port --data" reads "--data" as
    // the port and fails as a number.
    const std::string& value = arguments[++index];
    if (argument == "--port" || argument == "--ndt7-port") {
      const auto port = portNumber(value);
      if (!port) line.error = argument + " takes a number from 0 to 65535, not " + value;
      if (argument == "--port") {
        // A bad --port stores -1 here, and error is set as well.
        line.options.port = port.value_or(-1);
      } else {
        // A bad value leaves ndt7Port empty; a repeated option overwrites the earlier value.
        line.ndt7Port = port;
      }
    } else if (argument == "--data") {
      std::error_code ignored;
      if (!std::filesystem::is_directory(value, ignored)) {
        line.error = "--data takes an existing folder, not " + value;
      }
      // The path is stored even when the folder check fails.
      line.options.dataDirectory = value;
    } else {
      if (value.empty()) line.error = "--ndt7-ca-file needs a file name";
      line.ndt7AuthorityFile = value;
    }
  }
  // Runs only when nothing failed before, so the user sees the first problem.
  if (line.error.empty() && !line.ndt7AuthorityFile.empty() && !line.ndt7Port)
    line.error = "--ndt7-ca-file goes with --ndt7-port";
  return line;
}

std::string CommandLine::usage() {
  return "usage: tallowmere-devserver [--port N] [--data DIR] [--ndt7-port N [--ndt7-ca-file "
         "FILE]]\n"
         "  --port N    port on 127.0.0.1; 0 (the default) picks a free one\n"
         "  --data DIR  folder with the demo data set (default: the one of the source tree)\n"
         "  --ndt7-port N\n"
         "              also serve the local ndt7 speed-test server (ws and wss, and its Locate\n"
         "              stub) on this port of 127.0.0.1; 0 picks a free one\n"
         "  --ndt7-ca-file FILE\n"
         "              where to write the certificate authority the app must trust for it\n"
         "              (default: a file in the temp folder; its name is printed)\n";
}

}  // namespace tallowmere::devserver
