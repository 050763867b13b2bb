#include "devserver/ndt7/NDT7Server.h"

// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility>.
#include <utility>
// clang-format on

#include <algorithm>
#include <array>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/core/detect_ssl.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "devserver/ndt7/KernelTcpInfo.h"
#include "devserver/ndt7/SubtestWatch.h"
#include "devserver/ndt7/TestCertificateAuthority.h"
#include "platform/foundation/UUID.h"
#include "platform/ndt7/NDT7Payload.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/ndt7/NDT7Types.h"

namespace tallowmere::devserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;
using platform::ndt7::NDT7Measurement;
using platform::ndt7::NDT7MessageSizer;
using platform::ndt7::NDT7TestKind;
using platform::ndt7::NDT7WebSocketConstants;
template <typename T>
using Task = asio::awaitable<T>;

// Download measurements go out once at least this long has passed since the last one; upload
// measurements fall on a fixed grid from the subtest's start.
constexpr auto measurementInterval = std::chrono::milliseconds(250);
// An upload read takes what one frame's payload or one TLS record (16 KiB) leaves; more only
// costs memory per connection.
template <typename Socket>
constexpr std::size_t uploadReadSize =
    std::is_same_v<std::remove_reference_t<Socket>, beast::tcp_stream> ? 1 << 16 : 1 << 14;

// Routes errors into `ec` instead of throwing them out of the coroutine.
auto capture(error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

std::int64_t microsecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

std::string endpointText(const tcp::endpoint& endpoint) {
  const auto address = endpoint.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return host + ":" + std::to_string(endpoint.port());
}

beast::string_view trimmed(beast::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether one of the request's Sec-WebSocket-Protocol fields lists the ndt7 token itself: each
// field is a comma-separated list of tokens.
bool asksForNdt7(const http::request<http::string_body>& request) {
  const auto [first, last] = request.equal_range(http::field::sec_websocket_protocol);
  for (auto field = first; field != last; ++field) {
    beast::string_view list = field->value();
    for (;;) {
      // A field "foo, X", where X is the ndt7 token, first checks "foo", then checks " X" trimmed
      // to "X" and matches; a field with no comma is checked once before the loop breaks.
      const auto comma = list.find(',');
      if (trimmed(list.substr(0, comma)) == NDT7WebSocketConstants::headerProtocolValue)
        return true;
      if (comma == beast::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  return false;
}

}  // namespace

struct NDT7Server::Impl {
  explicit Impl(NDT7ServerOptions options) : options(std::move(options)) {}

  NDT7ServerOptions options;
  // Set by start; authorityCertificate returns an empty string before that, or when making them
  // failed.
  std::optional<TestCredentials> credentials;
  std::unique_ptr<ssl::context> tls;
  asio::io_context io;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::thread thread;
  // The bound port, which is the system's choice when options.port is 0.
  int port = 0;
  std::string startError;

  mutable std::mutex mutex;  // guards the members below
  NDT7Fault fault = NDT7Fault::none;
  // When set, the Locate path serves this status and body verbatim in place of the generated
  // answer.
  std::optional<std::pair<int, std::string>> locateAnswer;
  // One entry per accepted ndt7 upgrade, kept with its full target, User-Agent and protocol
  // header.
  std::vector<NDT7UpgradeRequest> upgrades;

  NDT7Fault currentFault() const {
    std::lock_guard lock(mutex);
    return fault;
  }

  // Keys each URL by scheme and test path, and an empty host omits its scheme. All URLs use the
  // one bound port, since TLS and plain connections share it, and carry the same fixed query.
  std::string locateAnswerFor(const std::string& secureHost, const std::string& plainHost) const {
    nlohmann::json urls = nlohmann::json::object();
    const std::string query = "?access_token=local";
    for (const char* path :
         {NDT7WebSocketConstants::downloadPath, NDT7WebSocketConstants::uploadPath}) {
      if (!secureHost.empty())
        urls[std::string("wss://") + path] =
            "wss://" + secureHost + ":" + std::to_string(port) + path + query;
      if (!plainHost.empty())
        urls[std::string("ws://") + path] =
            "ws://" + plainHost + ":" + std::to_string(port) + path + query;
    }
    nlohmann::json result = {{"machine", "ndt7-local"},
                             {"location", {{"city", "Loopback"}, {"country", "ZZ"}}},
                             {"urls", urls}};
    return nlohmann::json{{"results", nlohmann::json::array({result})}}.dump();
  }

  // --- Connections ---

  Task<void> accept() {
    for (;;) {
      error_code ec;
      tcp::socket socket = co_await acceptor->async_accept(capture(ec));
      // operation_aborted, when the acceptor's operations are cancelled, ends the loop; other
      // accept errors are skipped so that one bad connection does not stop accepting.
      if (ec == asio::error::operation_aborted) co_return;
      if (ec) continue;
      // Each connection runs detached, and the session coroutine owns its stream.
      asio::co_spawn(io, session(beast::tcp_stream(std::move(socket))), asio::detached);
    }
  }

  Task<void> session(beast::tcp_stream stream) {
    beast::flat_buffer buffer;
    error_code ec;
    // This deadline covers TLS detection, the handshake and the request read; serve renews it for
    // the reply, and subtest clears it.
    stream.expires_after(options.ioTimeout);
    // async_detect_ssl leaves the bytes it read in `buffer`, and both branches pass them on, so
    // nothing already read is lost.
    const bool secure = co_await beast::async_detect_ssl(stream, buffer, capture(ec));
    if (ec) co_return;
    if (!secure) {
      co_await serve(stream, buffer);
      co_return;
    }
    // No read-ahead under TLS: it would cost each connection far more memory than its plain twin.
    beast::ssl_stream<beast::tcp_stream&> tlsStream(stream, *tls);
    // The bytes already read feed the handshake; `used` says how many it consumed, and the rest
    // stay in the buffer for the HTTP read.
    const std::size_t used =
        co_await tlsStream.async_handshake(ssl::stream_base::server, buffer.data(), capture(ec));
    if (ec) co_return;
    buffer.consume(used);
    co_await serve(tlsStream, buffer);
  }

  template <typename Stream>
  Task<void> serve(Stream& stream, beast::flat_buffer& buffer) {
    http::request_parser<http::string_body> parser;
    // Caps request bodies at 64 KiB.
    parser.body_limit(1 << 16);
    error_code ec;
    co_await http::async_read(stream, buffer, parser, capture(ec));
    if (ec) co_return;
    auto request = parser.release();
    const std::string target(request.target().data(), request.target().size());
    // Matching ignores the query, while the recorded upgrade keeps the full target.
    const std::string path = target.substr(0, target.find('?'));
    const bool isTest =
        path == NDT7WebSocketConstants::downloadPath || path == NDT7WebSocketConstants::uploadPath;
    // All three tests must pass. A test path without them gets 400 below, and any other path gets
    // 404 unless it is a Locate GET.
    if (websocket::is_upgrade(request) && isTest && asksForNdt7(request)) {
      {
        std::lock_guard lock(mutex);
        const auto agent = request[http::field::user_agent];
        const auto protocol = request[http::field::sec_websocket_protocol];
        upgrades.push_back({target, std::string(agent.data(), agent.size()),
                            std::string(protocol.data(), protocol.size())});
      }
      websocket::stream<Stream&> ws(stream);
      const auto kind = path == NDT7WebSocketConstants::downloadPath ? NDT7TestKind::download
                                                                     : NDT7TestKind::upload;
      co_await subtest(ws, request, kind);
      co_return;
    }
    http::response<http::string_body> response;
    response.version(request.version());
    response.set(http::field::server, "tallowmere-ndt7");
    if (path == locatePath && request.method() == http::verb::get) {
      // The lock covers reading locateAnswer; port and certificateHost, which the generated answer
      // uses, are set before the io thread starts.
      std::unique_lock lock(mutex);
      const auto [status, body] =
          locateAnswer ? *locateAnswer
                       : std::pair(200, locateAnswerFor(options.certificateHost, "127.0.0.1"));
      lock.unlock();
      response.result(static_cast<unsigned>(status));
      response.set(http::field::content_type, "application/json");
      // A 204 given to setLocateAnswer is sent without a body.
      if (status != 204) response.body() = body;
    } else {
      response.result(isTest ? http::status::bad_request : http::status::not_found);
    }
    // One request per connection: every plain reply closes it.
    response.keep_alive(false);
    response.prepare_payload();
    beast::get_lowest_layer(stream).expires_after(options.ioTimeout);
    co_await http::async_write(stream, response, capture(ec));
  }

  // --- Subtests ---

  template <typename Socket>
  Task<void> subtest(websocket::stream<Socket>& ws, const http::request<http::string_body>& request,
                     NDT7TestKind kind) {
    // Read once, so a setFault call during the subtest does not change how it behaves.
    const NDT7Fault fault = currentFault();
    ws.set_option(websocket::stream_base::decorator([fault](websocket::response_type& response) {
      response.set(http::field::server, "tallowmere-ndt7");
      // With noSubprotocol the handshake reply omits Sec-WebSocket-Protocol, even though the
      // client asked for it.
      if (fault != NDT7Fault::noSubprotocol)
        response.set(http::field::sec_websocket_protocol,
                     NDT7WebSocketConstants::headerProtocolValue);
    }));
    // The handshakes are bounded here, the subtest by its SubtestWatch.
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = options.ioTimeout;
    // No idle timeout and no pings: a quiet peer is dealt with by SubtestWatch or by the explicit
    // timers below, and the stream's own expiry is cleared just after.
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws.set_option(timeouts);
    // Incoming messages are limited to the ndt7 maximum size.
    ws.read_message_max(NDT7MessageSizer::maximumSize);
    // Each write goes out as a single frame, so a message is exactly the size that was passed to
    // async_write.
    ws.auto_fragment(false);
    beast::get_lowest_layer(ws).expires_never();
    error_code ec;
    co_await ws.async_accept(request, capture(ec));
    if (ec) co_return;

    auto executor = co_await asio::this_coro::executor;
    // stall: accepts, then idles for a minute before the coroutine ends and the stream goes with
    // it.
    if (fault == NDT7Fault::stall) {
      asio::steady_timer wait(executor, std::chrono::minutes(1));
      co_await wait.async_wait(capture(ec));
      co_return;
    }
    if (fault == NDT7Fault::abruptClose) {
      // A little of the subtest's traffic, then the connection goes.
      if (kind == NDT7TestKind::download) {
        ws.binary(true);
        const auto payload = platform::ndt7::randomPayload();
        co_await ws.async_write(asio::buffer(payload.data(), NDT7MessageSizer::initialSize),
                                capture(ec));
      } else {
        beast::flat_buffer buffer;
        co_await ws.async_read_some(buffer, uploadReadSize<Socket>, capture(ec));
      }
      // Closes the TCP socket directly, with no WebSocket close frame.
      beast::get_lowest_layer(ws).socket().close(ec);
      co_return;
    }
    if (fault == NDT7Fault::oversizeMessage) {
      ws.binary(true);
      const auto payload = platform::ndt7::randomPayload();
      // Two buffers written as one message that is one byte longer than the whole random payload.
      const std::array<asio::const_buffer, 2> message{asio::buffer(payload.data(), payload.size()),
                                                      asio::buffer(payload.data(), 1)};
      co_await ws.async_write(message, capture(ec));
      co_return;
    }
    if (fault == NDT7Fault::closeKeepsConnection) {
      co_await closeWithoutHangingUp(ws, kind);
      co_return;
    }
    if (fault == NDT7Fault::silentUpload && kind == NDT7TestKind::upload) {
      // silentUpload reads and drops everything, sends no measurement, and closes the socket at
      // the subtest's end time. When the coroutine returns first, the timer's destruction delivers
      // operation_aborted, so the handler never touches `lowest`.
      asio::steady_timer end(executor, options.duration);
      auto& lowest = beast::get_lowest_layer(ws);
      end.async_wait([&lowest](const error_code& cancelled) {
        if (!cancelled) lowest.close();
      });
      co_await drain(ws);
      co_return;
    }
    if (kind == NDT7TestKind::download) {
      co_await download(ws);
    } else {
      co_await upload(ws);
    }
  }

  template <typename Socket>
  NDT7Measurement measurement(websocket::stream<Socket>& ws, NDT7TestKind kind,
                              Clock::time_point start, std::int64_t bytes, bool first) {
    NDT7Measurement measurement;
    const auto elapsed = microsecondsSince(start);
    // appInfo carries the elapsed microseconds and the byte count so far, and tcpInfo stays absent
    // when getsockopt fails.
    measurement.appInfo = platform::ndt7::NDT7AppInfo{elapsed, bytes};
    measurement.origin = platform::ndt7::NDT7MeasurementOrigin::server;
    measurement.test = kind;
    auto& socket = beast::get_lowest_layer(ws).socket();
    measurement.tcpInfo = kernelTcpInfo(socket.native_handle(), elapsed);
    // Only the subtest's first measurement carries connection info, with a fresh UUID; endpoint
    // errors are ignored.
    if (first) {
      error_code ec;
      platform::ndt7::NDT7ConnectionInfo connection;
      connection.client = endpointText(socket.remote_endpoint(ec));
      connection.server = endpointText(socket.local_endpoint(ec));
      connection.uuid = platform::makeUUIDString();
      measurement.connectionInfo = connection;
    }
    return measurement;
  }

  template <typename Socket>
  Task<bool> sendMeasurement(websocket::stream<Socket>& ws, const NDT7Measurement& measurement) {
    error_code ec;
    // Measurements go as text frames, and the stream switches back to binary for the payload
    // writes that follow.
    ws.text(true);
    co_await ws.async_write(asio::buffer(measurement.toJSON()), capture(ec));
    ws.binary(true);
    co_return !ec;
  }

  template <typename Socket>
  Task<void> download(websocket::stream<Socket>& ws) {
    auto executor = co_await asio::this_coro::executor;
    const auto start = Clock::now();
    const auto end = start + options.duration;
    SubtestWatch watch(executor, beast::get_lowest_layer(ws).socket(), end, options.ioTimeout);
    const auto payload = platform::ndt7::randomPayload();
    NDT7MessageSizer sizer;
    // Set one interval in the past, so the first pass sends a measurement before any payload.
    auto lastMeasurement = start - measurementInterval;
    bool first = true;
    error_code ec;
    ws.binary(true);
    while (Clock::now() < end) {
      if (Clock::now() - lastMeasurement >= measurementInterval) {
        lastMeasurement = Clock::now();
        const auto message = measurement(ws, NDT7TestKind::download, start, sizer.total(), first);
        first = false;
        if (!co_await sendMeasurement(ws, message)) co_return;
        // Each measurement and each payload write tells SubtestWatch that the subtest is still
        // moving.
        watch.progressed();
      }
      const std::size_t size = sizer.size();
      co_await ws.async_write(asio::buffer(payload.data(), size), capture(ec));
      if (ec) co_return;
      sizer.sent(size);
      watch.progressed();
    }
    // A normal close once the duration is over; its error is not checked.
    co_await ws.async_close(websocket::close_code::normal, capture(ec));
  }

  // What the upload's reader has seen; the reader wakes the sender when it ends.
  struct Received {
    // Shared between upload and its reader so that it outlives whichever of them ends first;
    // `wake` is the timer upload waits on, and the reader cancels it to wake upload early.
    explicit Received(const asio::any_io_executor& executor) : wake(executor) {}
    asio::steady_timer wake;
    std::int64_t bytes = 0;
    bool done = false;
  };

  template <typename Socket>
  Task<void> receive(websocket::stream<Socket>& ws, std::shared_ptr<Received> received) {
    std::vector<char> chunk(uploadReadSize<Socket>);
    for (;;) {
      error_code ec;
      const std::size_t count =
          co_await ws.async_read_some(asio::buffer(chunk.data(), chunk.size()), capture(ec));
      if (ec) break;
      // Only binary data counts toward bytes; text frames from the client are read and discarded.
      if (!ws.got_text()) received->bytes += static_cast<std::int64_t>(count);
    }
    received->done = true;
    received->wake.cancel();
  }

  // Reads past the WebSocket layer, dropping what comes, until the connection fails or, when
  // given, `until` has come. Under TLS through TLS until it ends, then past it too, so that the
  // peer's close_notify doesn't end the connection. True when the connection is still there.
  template <typename Socket>
  Task<bool> drain(websocket::stream<Socket>& ws,
                   std::optional<Clock::time_point> until = std::nullopt) {
    std::vector<char> sink(uploadReadSize<Socket>);
    error_code ec;
    // Reading continues while there is no error and, when `until` is given, before it; the
    // deadline is checked only between reads, so a read in progress can run past it.
    const auto more = [&] { return !ec && (!until || Clock::now() < *until); };
    // Under TLS the first loop reads decrypted data until the TLS layer reports an error, such as
    // on the peer's close_notify. With a deadline that result is final; otherwise the error is
    // cleared and reading goes on at the raw socket.
    if constexpr (!std::is_same_v<std::remove_reference_t<Socket>, beast::tcp_stream>) {
      while (more()) co_await ws.next_layer().async_read_some(asio::buffer(sink), capture(ec));
      if (until) co_return !ec;
      ec = {};
    }
    auto& socket = beast::get_lowest_layer(ws).socket();
    while (more()) co_await socket.async_read_some(asio::buffer(sink), capture(ec));
    co_return !ec;
  }

  // The subtest's traffic for its time, then a close frame written past the WebSocket layer, so
  // that nothing here answers the peer's close or hangs up: only the peer can end the connection
  // (or, a minute on, this side).
  template <typename Socket>
  Task<void> closeWithoutHangingUp(websocket::stream<Socket>& ws, NDT7TestKind kind) {
    auto executor = co_await asio::this_coro::executor;
    const auto end = Clock::now() + options.duration;
    error_code ec;
    if (kind == NDT7TestKind::download) {
      ws.binary(true);
      const auto payload = platform::ndt7::randomPayload();
      while (!ec && Clock::now() < end)
        co_await ws.async_write(asio::buffer(payload.data(), NDT7MessageSizer::initialSize),
                                capture(ec));
    } else if (!co_await drain(ws, end)) {
      co_return;
    }
    if (ec) co_return;
    static constexpr std::array<unsigned char, 4> closeFrame{0x88, 0x02, 0x03, 0xe8};  // 1000
    // asio::async_write sends every byte of the frame to the layer beneath the WebSocket stream,
    // leaving the stream's own close state untouched.
    co_await asio::async_write(ws.next_layer(), asio::buffer(closeFrame), capture(ec));
    if (ec) co_return;
    // If the peer never hangs up, this timer closes the connection after a minute; when the
    // coroutine ends first, the cancelled handler does nothing.
    asio::steady_timer patience(executor, std::chrono::minutes(1));
    auto& lowest = beast::get_lowest_layer(ws);
    patience.async_wait([&lowest](const error_code& expired) {
      if (!expired) lowest.close();
    });
    // Returns when the peer closes, when the timer closes the socket, or when a read fails.
    co_await drain(ws);
  }

  // The client sends; the server reads and sends its measurements on their own clock, and ends
  // the subtest at its time with a close frame.
  template <typename Socket>
  Task<void> upload(websocket::stream<Socket>& ws) {
    auto executor = co_await asio::this_coro::executor;
    const auto start = Clock::now();
    const auto end = start + options.duration;
    // Here watch.progressed is called only after each measurement is sent, not when bytes arrive.
    SubtestWatch watch(executor, beast::get_lowest_layer(ws).socket(), end, options.ioTimeout);
    auto received = std::make_shared<Received>(executor);
    asio::co_spawn(executor, receive(ws, received), asio::detached);
    bool sending = true;
    bool first = true;
    // Ticks fall on a fixed grid of start plus 250 ms, 500 ms and so on, without drifting with
    // send time, and the final wait is clipped to `end`.
    for (auto next = start + measurementInterval;; next += measurementInterval) {
      error_code ignored;
      received->wake.expires_at(std::min(next, end));
      // Wakes at the tick, at `end`, or early when the reader cancels the timer on finishing.
      co_await received->wake.async_wait(capture(ignored));
      if (received->done || Clock::now() >= end) break;
      const auto message = measurement(ws, NDT7TestKind::upload, start, received->bytes, first);
      first = false;
      sending = co_await sendMeasurement(ws, message);
      if (!sending) break;
      watch.progressed();
    }
    error_code ec;
    // Our close frame ends the reader's pending read as well.
    if (sending && !received->done)
      co_await ws.async_close(websocket::close_code::normal, capture(ec));
    // The reader uses `ws`, which the caller owns: wait for it to end.
    if (!received->done) {
      // Cancels the reader's pending read when no close was written or the close failed, then
      // waits with no deadline for the reader's wake.cancel.
      beast::get_lowest_layer(ws).cancel();
      received->wake.expires_at(Clock::time_point::max());
      co_await received->wake.async_wait(capture(ec));
    }
  }
};

NDT7Server::NDT7Server(NDT7ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

// Joins the io thread before impl_ and its io_context are destroyed; calling stop twice is
// harmless, since join is skipped once the thread has been joined.
NDT7Server::~NDT7Server() { stop(); }

bool NDT7Server::start() {
  // Fresh credentials for certificateHost are made on every start.
  impl_->credentials = TestCredentials::make(impl_->options.certificateHost);
  if (!impl_->credentials) {
    impl_->startError = "could not make the TLS credentials";
    return false;
  }
  error_code ec;
  impl_->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
  impl_->tls->use_certificate_chain(asio::buffer(impl_->credentials->serverCertificate), ec);
  // The key is loaded only if the chain loaded, and an error from either is reported below.
  if (!ec)
    impl_->tls->use_private_key(asio::buffer(impl_->credentials->serverKey), ssl::context::pem, ec);
  // OpenSSL's record buffers are let go between records.
  SSL_CTX_set_mode(impl_->tls->native_handle(), SSL_MODE_RELEASE_BUFFERS);
  if (ec) {
    impl_->startError = "TLS set-up: " + ec.message();
    return false;
  }
  // Listens on IPv4 loopback only.
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"),
                               static_cast<unsigned short>(impl_->options.port));
  impl_->acceptor = std::make_unique<tcp::acceptor>(impl_->io);
  impl_->acceptor->open(endpoint.protocol(), ec);
  // reuse_address lets a restarted server bind the port while old connections linger in TIME_WAIT.
  if (!ec) impl_->acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl_->acceptor->bind(endpoint, ec);
  if (!ec) impl_->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    impl_->startError = "127.0.0.1:" + std::to_string(impl_->options.port) + ": " + ec.message();
    return false;
  }
  impl_->port = impl_->acceptor->local_endpoint().port();
  asio::co_spawn(impl_->io, impl_->accept(), asio::detached);
  // Every coroutine runs on this one thread, so the mutex matters only for calls from other
  // threads, such as setFault and upgradeRequests.
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
  return true;
}

std::string NDT7Server::startError() const { return impl_->startError; }

void NDT7Server::stop() {
  // Stops the loop without closing the acceptor or connections, and coroutines still pending are
  // left unfinished.
  impl_->io.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int NDT7Server::port() const { return impl_->port; }

std::string NDT7Server::locateURL() const {
  // Plain-HTTP Locate on loopback; secureLocateURL names certificateHost instead, since the test
  // certificate is made for that host.
  return "http://127.0.0.1:" + std::to_string(impl_->port) + locatePath;
}

std::string NDT7Server::secureLocateURL() const {
  return "https://" + impl_->options.certificateHost + ":" + std::to_string(impl_->port) +
         locatePath;
}

std::string NDT7Server::authorityCertificate() const {
  return impl_->credentials ? impl_->credentials->authorityCertificate : std::string();
}

bool NDT7Server::writeAuthorityCertificate(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << authorityCertificate();
  // True when the certificate was written and flushed; an empty certificate still gives true and
  // an empty file.
  return static_cast<bool>(out.flush());
}

void NDT7Server::setFault(NDT7Fault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->fault = fault;
}

void NDT7Server::setLocateAnswer(int status, std::string body) {
  std::lock_guard lock(impl_->mutex);
  // Takes effect for the next Locate request, which reads it under the same mutex.
  impl_->locateAnswer = std::pair(status, std::move(body));
}

std::string NDT7Server::defaultLocateAnswer() const {
  // The generated answer, built the same way as when no override is set.
  return impl_->locateAnswerFor(impl_->options.certificateHost, "127.0.0.1");
}

std::string NDT7Server::locateAnswer(const std::string& secureHost,
                                     const std::string& plainHost) const {
  return impl_->locateAnswerFor(secureHost, plainHost);
}

std::vector<NDT7UpgradeRequest> NDT7Server::upgradeRequests() const {
  std::lock_guard lock(impl_->mutex);
  // Returns a copy, so callers read it without holding the mutex.
  return impl_->upgrades;
}

}  // namespace tallowmere::devserver
