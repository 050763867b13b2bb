#pragma once

namespace tests {

// Open TCP connections of this machine over IPv4 (either end) on `port`, as the kernel lists
// them: established, or closed by the peer and not yet by this side.
int openTcpConnections(int port);

}  // namespace tests
