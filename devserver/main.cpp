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

  DevServer server(line.options);
  if (!server.start()) {
    std::cerr << "tallowmere-devserver: can't listen on 127.0.0.1:" << line.options.port << '\n';
    return 1;
  }
  std::cout << "tallowmere-devserver listening on " << server.baseURL() << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
