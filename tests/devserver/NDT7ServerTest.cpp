// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility>.
#include <utility>
// clang-format on

#include <gtest/gtest.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <map>
#include <optional>

#include "devserver/ndt7/NDT7Server.h"
#include "tests/support/Signal.h"
#include "tests/support/TcpConnections.h"

namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using tallowmere::devserver::NDT7Server;
using tallowmere::devserver::NDT7ServerOptions;

constexpr const char* ndt7Protocol = "net.measurementlab.ndt.v7";

// What a peer saw of a subtest it only read.
struct Reading {
  int measurements = 0;
  error_code ending;
  websocket::close_reason reason;
};

// A bare ndt7 peer over ws or wss that does only what the test tells it.
template <typename Stream>
class Peer {
 public:
  Peer(asio::io_context& io, ssl::context& tls, int port) : ws_(make(io, tls)), port_(port) {}

  // Connects and upgrades to `path` with the ndt7 sub-protocol.
  error_code open(const std::string& path) {
    error_code ec;
    beast::get_lowest_layer(ws_).connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)), ec);
    if constexpr (secure) {
      if (!ec) ws_.next_layer().handshake(ssl::stream_base::client, ec);
    }
    ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
      request.set(http::field::sec_websocket_protocol, ndt7Protocol);
    }));
    if (!ec) ws_.handshake("localhost", path, ec);
    return ec;
  }

  // Reads every message until the connection ends.
  asio::awaitable<void> readAll(Reading& reading) {
    beast::flat_buffer buffer;
    for (;;) {
      co_await ws_.async_read(buffer, asio::redirect_error(asio::use_awaitable, reading.ending));
      if (reading.ending) break;
      if (ws_.got_text()) ++reading.measurements;
      buffer.clear();
    }
    reading.reason = ws_.reason();
  }

  // Reads until the first measurement arrives.
  asio::awaitable<void> readMeasurement(int& measurements) {
    beast::flat_buffer buffer;
    error_code ec;
    while (!ec) {
      co_await ws_.async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
      if (!ec && ws_.got_text()) {
        ++measurements;
        break;
      }
      buffer.clear();
    }
  }

 private:
  static constexpr bool secure = !std::is_same_v<Stream, beast::tcp_stream>;
  static websocket::stream<Stream> make(asio::io_context& io, ssl::context& tls) {
    if constexpr (secure) {
      return websocket::stream<Stream>(io, tls);
    } else {
      (void)tls;
      return websocket::stream<Stream>(io);
    }
  }

  websocket::stream<Stream> ws_;
  int port_;
};

using PlainPeer = Peer<beast::tcp_stream>;
using TlsPeer = Peer<beast::ssl_stream<beast::tcp_stream>>;

class NDT7ServerTest : public ::testing::Test {
 protected:
  void start(NDT7ServerOptions options) {
    server = std::make_unique<NDT7Server>(options);
    ASSERT_TRUE(server->start()) << server->startError();
    tls.add_certificate_authority(asio::buffer(server->authorityCertificate()));
    tls.set_verify_mode(ssl::verify_peer);
  }

  // The status of an upgrade to the download with these Sec-WebSocket-Protocol fields, and the
  // sub-protocol the answer names.
  std::pair<unsigned, std::string> upgrade(const std::vector<std::string>& protocols) {
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                 static_cast<unsigned short>(server->port())));
    http::request<http::empty_body> request{http::verb::get, "/ndt/v7/download", 11};
    request.set(http::field::host, "localhost");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    request.set(http::field::sec_websocket_version, "13");
    for (const auto& protocol : protocols)
      request.insert(http::field::sec_websocket_protocol, protocol);
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    const auto chosen = response[http::field::sec_websocket_protocol];
    return {response.result_int(), std::string(chosen.data(), chosen.size())};
  }

  asio::io_context io;
  ssl::context tls{ssl::context::tls_client};
  std::unique_ptr<NDT7Server> server;
};

TEST_F(NDT7ServerTest, OnlyTheNdt7TokenItselfIsUpgraded) {
  start({});
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    bool upgraded;
  };
  const Case cases[] = {
      {"the token", {"net.measurementlab.ndt.v7"}, true},
      {"among others", {"chat, net.measurementlab.ndt.v7"}, true},
      {"with blanks around it", {"chat ,\tnet.measurementlab.ndt.v7 , superchat"}, true},
      {"in a second field", {"chat", "net.measurementlab.ndt.v7"}, true},
      {"inside a longer token", {"xnet.measurementlab.ndt.v7x"}, false},
      {"as a prefix", {"net.measurementlab.ndt.v7.1"}, false},
      {"as a suffix", {"old-net.measurementlab.ndt.v7"}, false},
      {"in other letters", {"NET.MEASUREMENTLAB.NDT.V7"}, false},
      {"with a parameter", {"net.measurementlab.ndt.v7;q=1"}, false},
      {"empty", {""}, false},
      {"absent", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [status, chosen] = upgrade(c.fields);
    EXPECT_EQ(status, c.upgraded ? 101u : 400u);
    EXPECT_EQ(chosen, c.upgraded ? ndt7Protocol : "");
  }
}

TEST_F(NDT7ServerTest, ADownloadWhoseClientStopsReadingIsDroppedWithinTheIoTimeout) {
  NDT7ServerOptions options;
  options.duration = 30s;
  // Long enough that a loaded machine still sees the connection before it is dropped.
  options.ioTimeout = 2s;
  start(options);
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "wss" : "ws");
    PlainPeer plain(io, tls, server->port());
    TlsPeer encrypted(io, tls, server->port());
    ASSERT_FALSE(secure ? encrypted.open("/ndt/v7/download") : plain.open("/ndt/v7/download"));
    // The kernel's table is read in pieces while other tests' connections come and go: a read
    // can miss a row, so the count is awaited rather than read once.
    ASSERT_TRUE(
        tests::eventually([&] { return tests::openTcpConnections(server->port()) == 2; }, 10s));
    // The peer never reads: once the buffers are full nothing moves.
    EXPECT_TRUE(
        tests::eventually([&] { return tests::openTcpConnections(server->port()) == 0; }, 10s));
  }
}

TEST_F(NDT7ServerTest, AnUploadPeerThatSendsNothingGetsMeasurementsAndACloseFrameInTime) {
  NDT7ServerOptions options;
  options.duration = 1500ms;
  start(options);
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "wss" : "ws");
    PlainPeer plain(io, tls, server->port());
    TlsPeer encrypted(io, tls, server->port());
    ASSERT_FALSE(secure ? encrypted.open("/ndt/v7/upload") : plain.open("/ndt/v7/upload"));
    Reading reading;
    asio::co_spawn(io, secure ? encrypted.readAll(reading) : plain.readAll(reading),
                   asio::detached);
    io.restart();
    io.run_for(10s);
    // Four a second for a second and a half, and the close that ends the subtest.
    EXPECT_GE(reading.measurements, 4);
    EXPECT_EQ(reading.ending, websocket::error::closed) << reading.ending.message();
    EXPECT_EQ(reading.reason.code, websocket::close_code::normal);
  }
}

// What this process holds from malloc, in bytes: in its arenas and in mapped blocks.
std::int64_t allocatedBytes() {
  const auto info = ::mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// Uploads opened from a child process, so that what this process holds is the server's alone.
// Each reads until its first measurement; the child then says how many did and waits to be ended.
class UploadsElsewhere {
 public:
  UploadsElsewhere(int port, const std::string& authority, bool secure, int count) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      const int measured = openAll(port, authority, secure, count);
      (void)!::write(ends[1], &measured, sizeof measured);
      for (;;) ::pause();
    }
    ::close(ends[1]);
    fd_ = ends[0];
  }
  ~UploadsElsewhere() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  UploadsElsewhere(const UploadsElsewhere&) = delete;
  UploadsElsewhere& operator=(const UploadsElsewhere&) = delete;

  // How many uploads had their first measurement, once the child has told; waits up to `limit`.
  std::optional<int> measured(std::chrono::milliseconds limit) {
    pollfd ready{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&ready, 1, static_cast<int>(limit.count())) != 1) return std::nullopt;
    int count = -1;
    if (::read(fd_, &count, sizeof count) != sizeof count) return -1;
    return count;
  }

 private:
  template <typename P>
  static int openEach(asio::io_context& io, ssl::context& tls, int port, int count) {
    std::vector<std::unique_ptr<P>> peers;
    int measurements = 0;
    for (int at = 0; at < count; ++at) {
      peers.push_back(std::make_unique<P>(io, tls, port));
      if (peers.back()->open("/ndt/v7/upload")) return measurements;
      asio::co_spawn(io, peers.back()->readMeasurement(measurements), asio::detached);
    }
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (measurements < count && std::chrono::steady_clock::now() < until) {
      io.restart();
      io.run_for(50ms);
    }
    return measurements;
  }
  static int openAll(int port, const std::string& authority, bool secure, int count) {
    asio::io_context io;
    ssl::context tls{ssl::context::tls_client};
    tls.add_certificate_authority(asio::buffer(authority));
    tls.set_verify_mode(ssl::verify_peer);
    return secure ? openEach<TlsPeer>(io, tls, port, count)
                  : openEach<PlainPeer>(io, tls, port, count);
  }

  pid_t pid_ = -1;
  int fd_ = -1;
};

TEST_F(NDT7ServerTest, ConcurrentUploadsHoldLittleMemoryEach) {
  NDT7ServerOptions options;
  options.duration = 30s;
  start(options);
  constexpr int uploads = 32;
  std::map<bool, std::int64_t> perUpload;
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "wss" : "ws");
    const auto before = allocatedBytes();
    auto most = before;
    std::optional<int> measured;
    {
      UploadsElsewhere peers(server->port(), server->authorityCertificate(), secure, uploads);
      // Every upload is reading once it has sent its first measurement; the most held meanwhile.
      const auto until = std::chrono::steady_clock::now() + 15s;
      while (!measured && std::chrono::steady_clock::now() < until) {
        measured = peers.measured(50ms);
        most = std::max(most, allocatedBytes());
      }
    }
    EXPECT_EQ(measured, uploads);
    perUpload[secure] = (most - before) / uploads;
    // The next round starts from a server that has let these go.
    EXPECT_TRUE(
        tests::eventually([&] { return tests::openTcpConnections(server->port()) == 0; }, 10s));
  }
  EXPECT_LT(perUpload[false], 256 << 10) << perUpload[false] << " bytes a ws upload";
  EXPECT_LT(perUpload[true], 2 * perUpload[false])
      << perUpload[true] << " bytes a wss upload, " << perUpload[false] << " a ws one";
}

}  // namespace
