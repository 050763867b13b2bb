#pragma once

#include <string>
#include <vector>

#include "devserver/DevServer.h"

namespace tallowmere::devserver {

// The program's arguments: --port N (0 picks a free port) and --data DIR (an existing folder).
struct CommandLine {
  DevServerOptions options;
  bool helpRequested = false;
  std::string error;  // why the arguments can't be used; empty when they can

  static CommandLine parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

}  // namespace tallowmere::devserver
