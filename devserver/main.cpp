/*
 * Starts the development server and, when an ndt7 port is given, the local speed-test server. It
 * then blocks until SIGINT or SIGTERM arrives and stops both. Help prints usage to stdout and
 * exits with 0, a bad command line prints the error and usage to stderr and exits with 2, and a
 * server that can't start exits with 1.
 */
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "devserver/CommandLine.h"
#include "devserver/DevServer.h"
#include "devserver/ndt7/NDT7Server.h"

using tallowmere::devserver::CommandLine;
using tallowmere::devserver::DevServer;
using tallowmere::devserver::NDT7Server;
using tallowmere::devserver::NDT7ServerOptions;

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

  std::unique_ptr<NDT7Server> speedTest;
  if (line.ndt7Port) {
    NDT7ServerOptions ndt7Options;
    ndt7Options.port = *line.ndt7Port;
    speedTest = std::make_unique<NDT7Server>(ndt7Options);
    auto authorityFile = line.ndt7AuthorityFile;
    // With no file named, the authority certificate goes to a temporary file named by the process
    // id, so two servers running at once write different files.
    if (authorityFile.empty())
      authorityFile = std::filesystem::temp_directory_path() /
                      ("tallowmere-ndt7-ca-" + std::to_string(getpid()) + ".pem");
    if (!speedTest->start() || !speedTest->writeAuthorityCertificate(authorityFile)) {
      // An empty startError means start succeeded and the write failed, so the message names the
      // file instead.
      std::cerr << "tallowmere-devserver: ndt7: "
                << (speedTest->startError().empty() ? "can't write " + authorityFile.string()
                                                    : speedTest->startError())
                << '\n';
      // The dev server is already running by now, so it is stopped before the early exit.
      server.stop();
      return 1;
    }
    std::cout << "tallowmere-devserver ndt7 Locate at " << speedTest->locateURL() << " trusting "
              << authorityFile.string() << std::endl;
  }

  int received = 0;
  // The signal number is not used; either signal ends the wait, and the program exits with 0.
  sigwait(&stopSignals, &received);
  if (speedTest) speedTest->stop();
  server.stop();
  return 0;
}
