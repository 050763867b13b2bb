#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tallowmere::devserver {

// What the server does wrong on purpose, for tests of the client.
enum class NDT7Fault {
  none,
  noSubprotocol,    // the 101 answer lacks Sec-WebSocket-Protocol
  stall,            // after the handshake nothing is sent or read
  abruptClose,      // after the handshake and a little data the TCP connection is closed, no close
                    // frame
  oversizeMessage,  // the download sends one message above the protocol's 16 MiB
  closeKeepsConnection,  // at the subtest's end a close frame, then reading on, never hanging up
  silentUpload,  // the upload is read whole below the WebSocket layer, nothing sent back (no
                 // measurement, no pong), and at the subtest's end the connection is closed
};

struct NDT7ServerOptions {
  int port = 0;                               // 0: a free port, chosen when the server starts
  std::chrono::milliseconds duration{10000};  // of each subtest
  // The longest wait for the peer: a handshake, a stalled transfer, the close after a subtest.
  std::chrono::milliseconds ioTimeout{7000};
  // The one name in the server's certificate; the Locate answer's wss URLs use it.
  std::string certificateHost = "localhost";
};

// An upgrade request as the server received it.
struct NDT7UpgradeRequest {
  std::string target;
  std::string userAgent;
  std::string protocol;
};

// A local ndt7 server on 127.0.0.1: ws and wss on one port (TLS is told apart by its first
// byte), the download and upload subtests with real TCP_INFO figures, and a Locate v2 "nearest"
// stub on "/v2/nearest/ndt/ndt7" that names the server itself. Its certificate and the authority
// that signed it are made when it starts.
class NDT7Server {
 public:
  static constexpr const char* locatePath = "/v2/nearest/ndt/ndt7";

  explicit NDT7Server(NDT7ServerOptions options = {});
  ~NDT7Server();
  NDT7Server(const NDT7Server&) = delete;
  NDT7Server& operator=(const NDT7Server&) = delete;

  // Makes the credentials, binds 127.0.0.1 and serves on a thread of its own; false when it can't
  // (startError() says why).
  bool start();
  std::string startError() const;
  void stop();

  int port() const;
  std::string locateURL() const;        // http://127.0.0.1:<port>/v2/nearest/ndt/ndt7
  std::string secureLocateURL() const;  // https://<certificate host>:<port>/v2/nearest/ndt/ndt7
  // The authority's certificate (PEM), and a file that holds it; false when it can't be written.
  std::string authorityCertificate() const;
  bool writeAuthorityCertificate(const std::filesystem::path& file) const;

  void setFault(NDT7Fault fault);
  // Locate's answer from now on: `status` with `body`. By default 200 with defaultLocateAnswer().
  void setLocateAnswer(int status, std::string body);
  // One result, this server: wss URLs at the certificate host, ws URLs at 127.0.0.1.
  std::string defaultLocateAnswer() const;
  // The same result with the given hosts in the URLs; an empty host leaves that scheme out.
  std::string locateAnswer(const std::string& secureHost, const std::string& plainHost) const;

  std::vector<NDT7UpgradeRequest> upgradeRequests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallowmere::devserver
