#pragma once
// The Locate v2 "nearest" answer and the choice of a server and its test URLs from it.
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/ndt7/NDT7URL.h"

namespace platform::ndt7 {

// The servers of an answer body ({"results": [{"machine", "location": {"city", "country"},
// "urls": {...}}]}), read leniently: a result without a machine name or without URLs is skipped.
// An unreadable body is locateFailed, an answer without results noServer.
std::variant<std::vector<NDT7Server>, Error> parseLocateAnswer(const std::string& body);

struct NDT7Target {
  NDT7Server server;
  NDT7URL download;
  NDT7URL upload;
};

// The first server with usable URLs for the subtests: wss where the answer has it, ws only to this
// machine. insecureURL when the only URLs are ws to another host.
std::variant<NDT7Target, Error> chooseTarget(const std::vector<NDT7Server>& servers);

}  // namespace platform::ndt7
