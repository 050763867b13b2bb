#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DevServer.h"

namespace tallowmere::devserver {

// The program's arguments: --port N (0 picks a free port), --data DIR (an existing folder),
// --ndt7-port N (also serve the local ndt7 speed-test server there) and --ndt7-ca-file FILE
// (where that server's certificate authority is written).
struct CommandLine {
  DevServerOptions options;
  std::optional<int> ndt7Port;
  std::filesystem::path ndt7AuthorityFile;
  bool helpRequested = false;
  std::string error;  // why the arguments can't be used; empty when they can

  static CommandLine parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

}  // namespace tallowmere::devserver
