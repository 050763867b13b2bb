#include <csignal>
#include <iostream>

#include "devserver/CommandLine.h"
#include "devserver/DevServer.h"

using tallowmere::devserver::CommandLine;
using tallowmere::devserver::DevServer;

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (line.helpRequested) {
    std::cout << CommandLine::usage();
    return 0;
  }
  if (!line.error.empty()) {
    std::cerr << "tallowmere-devserver: " << line.error << '\n' << CommandLine::usage();
    return 2;
  }

  // Blocked before any thread starts, so that only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto options = line.options;
  // The demo data set of the source tree, unless another folder is named.
  if (options.dataDirectory.empty()) options.dataDirectory = TALLOWMERE_DEMO_DATA;

  DevServer server(options);
  if (!server.start()) {
    std::cerr << "tallowmere-devserver: " << server.startError() << '\n';
    return 1;
  }
  std::cout << "tallowmere-devserver listening on " << server.baseURL() << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
