/*
 * Counts IPv4 TCP connections on a port by reading the Linux kernel's /proc/net/tcp table, one
 * socket per line.
 */
#include "tests/support/TcpConnections.h"

#include <fstream>
#include <sstream>
#include <string>

namespace tests {

namespace {

// "0100007F:1F90" -> 8080
int portOf(const std::string& address) {
  const auto colon = address.find(':');
  return colon == std::string::npos ? -1 : std::stoi(address.substr(colon + 1), nullptr, 16);
}

}  // namespace

int openTcpConnections(int port) {
  // States in hex: 01 established, 08 close wait.
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  int count = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    // Only the first four columns are read: the slot, the local and remote addresses as hex
    // IP:port, and the state.
    fields >> slot >> local >> remote >> state;
    // A loopback connection is listed once per end, so it counts twice.
    if ((state == "01" || state == "08") && (portOf(local) == port || portOf(remote) == port))
      ++count;
  }
  return count;
}

}  // namespace tests
