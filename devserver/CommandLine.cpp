#include "devserver/CommandLine.h"

#include <charconv>
#include <system_error>

namespace tallowmere::devserver {

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t index = 0; index < arguments.size() && line.error.empty(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--help" || argument == "-h") {
      line.helpRequested = true;
      continue;
    }
    if (argument != "--port" && argument != "--data") {
      line.error = "unknown argument: " + argument;
      break;
    }
    if (index + 1 == arguments.size()) {
      line.error = argument + " needs a value";
      break;
    }
    const std::string& value = arguments[++index];
    if (argument == "--port") {
      int port = -1;
      const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (failure != std::errc() || end != value.data() + value.size() || port < 0 ||
          port > 65535) {
        line.error = "--port takes a number from 0 to 65535, not " + value;
      }
      line.options.port = port;
    } else {
      std::error_code ignored;
      if (!std::filesystem::is_directory(value, ignored)) {
        line.error = "--data takes an existing folder, not " + value;
      }
      line.options.dataDirectory = value;
    }
  }
  return line;
}

std::string CommandLine::usage() {
  return "usage: tallowmere-devserver [--port N] [--data DIR]\n"
         "  --port N    port on 127.0.0.1; 0 (the default) picks a free one\n"
         "  --data DIR  folder with the demo data set (default: the one of the source tree)\n";
}

}  // namespace tallowmere::devserver
