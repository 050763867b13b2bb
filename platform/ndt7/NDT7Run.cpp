#include "platform/ndt7/NDT7Run.h"

// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility>.
#include <utility>
// clang-format on

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "platform/foundation/BuildInfo.h"
#include "platform/ndt7/NDT7Locate.h"
#include "platform/ndt7/NDT7Payload.h"
#include "platform/ndt7/NDT7ReadAhead.h"
#include "platform/ndt7/NDT7SendQueue.h"
#include "platform/ndt7/NDT7Test.h"

namespace platform::ndt7 {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;
template <typename T>
using Task = asio::awaitable<T>;
using TlsStream = beast::ssl_stream<NDT7ReadAhead<beast::tcp_stream>>;

constexpr int maximumRedirects = 5;
constexpr std::size_t maximumLocateBody = 1 << 20;
constexpr std::size_t readChunk = 1 << 20;

auto capture(error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

std::string userAgent() { return std::string("tallowmere-ndt7/") + build::kVersion; }

Clock::duration seconds(double value) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

std::int64_t microsecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// How a connection's operation ended, as far as a subtest cares.
enum class Ending { more, peerClosed, timedOut, aborted, failed };

Ending classify(const error_code& ec) {
  if (!ec) return Ending::more;
  if (ec == websocket::error::closed || ec == asio::error::eof ||
      ec == http::error::end_of_stream || ec == ssl::error::stream_truncated ||
      ec == asio::error::connection_reset || ec == asio::error::broken_pipe)
    return Ending::peerClosed;  // with or without a close frame: the protocol accepts both
  if (ec == beast::error::timeout) return Ending::timedOut;
  if (ec == asio::error::operation_aborted) return Ending::aborted;
  return Ending::failed;
}

std::string withMetadata(const std::string& target) {
  return target + (target.find('?') == std::string::npos ? "?" : "&") +
         "client_name=tallowmere&client_version=" + build::kVersion;
}

bool isAddress(const std::string& host) {
  error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

// Ends a subtest's connection on time. At the deadline pending operations are cancelled. Once
// the peer's close frame came, the closing handshake has `closingGrace`, never past the deadline.
// Beast's teardown waits for the peer to hang up and ignores a cancel, so a closing connection is
// ended by closing the socket.
class SubtestDeadline {
 public:
  static constexpr auto closingGrace = std::chrono::seconds(2);

  SubtestDeadline(const asio::any_io_executor& executor, Clock::duration limit,
                  beast::tcp_stream& stream)
      : timer_(executor, limit),
        closingTimer_(executor),
        end_(Clock::now() + limit),
        state_(std::make_shared<State>()) {
    timer_.async_wait([state = state_, &stream](const error_code& ec) {
      if (ec || !state->active) return;
      state->expired = true;
      if (state->closing) {
        stream.close();
      } else {
        stream.cancel();
      }
    });
  }
  ~SubtestDeadline() { state_->active = false; }
  SubtestDeadline(const SubtestDeadline&) = delete;
  SubtestDeadline& operator=(const SubtestDeadline&) = delete;

  bool expired() const { return state_->expired; }
  bool closeReceived() const { return state_->closeReceived; }

  // This side sent its close frame: the peer may take its time to answer, up to the deadline.
  void closeSent() { state_->closing = true; }

  void closeFrameReceived(beast::tcp_stream& stream) {
    if (state_->closeReceived) return;
    state_->closing = state_->closeReceived = true;
    closingTimer_.expires_at(std::min(Clock::now() + closingGrace, end_));
    closingTimer_.async_wait([state = state_, &stream](const error_code& ec) {
      if (ec || !state->active) return;
      stream.close();
    });
  }

 private:
  struct State {
    bool active = true;
    bool expired = false;
    bool closing = false;
    bool closeReceived = false;
  };
  asio::steady_timer timer_;
  asio::steady_timer closingTimer_;
  Clock::time_point end_;
  std::shared_ptr<State> state_;
};

// Tells the deadline when the peer's close frame arrives, while it is in scope.
template <typename Socket>
class CloseFrameNotice {
 public:
  CloseFrameNotice(websocket::stream<Socket>& ws, SubtestDeadline& deadline) : ws_(ws) {
    ws.control_callback([&ws, &deadline](websocket::frame_type kind, beast::string_view) {
      if (kind == websocket::frame_type::close)
        deadline.closeFrameReceived(beast::get_lowest_layer(ws));
    });
  }
  ~CloseFrameNotice() { ws_.control_callback(); }
  CloseFrameNotice(const CloseFrameNotice&) = delete;
  CloseFrameNotice& operator=(const CloseFrameNotice&) = delete;

 private:
  websocket::stream<Socket>& ws_;
};

// Cancels the connection's pending operations once the subtest made no progress for `limit`
// (nothing arrived in a download, nothing went out in an upload). One timer wait per quiet period
// instead of WebSocket's idle timer, which is re-armed on every read and counts no write.
class StallWatch {
 public:
  StallWatch(const asio::any_io_executor& executor, Clock::duration limit,
             beast::tcp_stream& stream)
      : timer_(executor), state_(std::make_shared<State>(limit, Clock::now())) {
    arm(timer_, state_, stream);
  }
  ~StallWatch() { state_->active = false; }
  void progressed(Clock::time_point now) { state_->last = now; }
  bool stalled() const { return state_->stalled; }

 private:
  struct State {
    State(Clock::duration limit, Clock::time_point last) : limit(limit), last(last) {}
    Clock::duration limit;
    Clock::time_point last;
    bool active = true;
    bool stalled = false;
  };
  static void arm(asio::steady_timer& timer, const std::shared_ptr<State>& state,
                  beast::tcp_stream& stream) {
    timer.expires_at(state->last + state->limit);
    timer.async_wait([&timer, state, &stream](const error_code& ec) {
      if (ec || !state->active) return;
      if (Clock::now() - state->last < state->limit) return arm(timer, state, stream);
      state->stalled = true;
      stream.cancel();
    });
  }
  asio::steady_timer timer_;
  std::shared_ptr<State> state_;
};

}  // namespace

struct NDT7Run::Impl {
  Impl(NDT7Settings settings, NDT7RunEvents& events)
      : settings(std::move(settings)), events(events), tls(ssl::context::tls_client) {}

  NDT7Settings settings;
  NDT7RunEvents& events;
  ssl::context tls;
  std::optional<Error> tlsSetupError;
  std::mutex ioMutex;  // guards io's replacement, not its use
  // Last, so that it goes first, with the streams of unfinished coroutines. Ended as soon as
  // run() returns, so that a stopped run holds no connection.
  std::optional<asio::io_context> io{std::in_place};

  Clock::duration ioTimeout() const { return seconds(settings.timeouts.ioTimeout); }

  void setUpTls() {
    error_code ec;
    tls.set_default_verify_paths(ec);
    tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                        ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                    ec);
    tls.set_verify_mode(ssl::verify_peer, ec);
    if (!settings.extraTrustAnchorsFile.empty()) {
      tls.load_verify_file(settings.extraTrustAnchorsFile, ec);
      if (ec)
        tlsSetupError =
            makeNDT7Error(NDT7ErrorCode::tlsFailed, "can't read " + settings.extraTrustAnchorsFile);
    }
  }

  // --- Connections ---

  Task<std::optional<Error>> connect(beast::tcp_stream& stream, const NDT7URL& url) {
    auto executor = co_await asio::this_coro::executor;
    tcp::resolver resolver(executor);
    error_code ec;
    const auto endpoints = co_await resolver.async_resolve(url.host, url.port, capture(ec));
    if (ec) co_return makeNDT7Error(NDT7ErrorCode::connectFailed, url.host + ": " + ec.message());
    stream.expires_after(ioTimeout());
    co_await stream.async_connect(endpoints, capture(ec));
    if (ec == beast::error::timeout) co_return makeNDT7Error(NDT7ErrorCode::timedOut, "connect");
    if (ec) co_return makeNDT7Error(NDT7ErrorCode::connectFailed, ec.message());
    co_return std::nullopt;
  }

  // TLS with the peer's certificate checked against the trust anchors and the URL's host.
  Task<std::optional<Error>> secure(TlsStream& stream, const NDT7URL& url) {
    if (tlsSetupError) co_return tlsSetupError;
    if (!isAddress(url.host)) SSL_set_tlsext_host_name(stream.native_handle(), url.host.c_str());
    stream.set_verify_callback(ssl::host_name_verification(url.host));
    error_code ec;
    beast::get_lowest_layer(stream).expires_after(ioTimeout());
    co_await stream.async_handshake(ssl::stream_base::client, capture(ec));
    if (ec == beast::error::timeout)
      co_return makeNDT7Error(NDT7ErrorCode::timedOut, "TLS handshake");
    if (ec) co_return makeNDT7Error(NDT7ErrorCode::tlsFailed, ec.message());
    co_return std::nullopt;
  }

  // A stream of the URL's kind, connected and, for https and wss, secured.
  template <typename Stream>
  Task<std::optional<Error>> open(Stream& stream, const NDT7URL& url) {
    if (auto error = co_await connect(beast::get_lowest_layer(stream), url)) co_return error;
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      if (auto error = co_await secure(stream, url)) co_return error;
    }
    co_return std::nullopt;
  }

  // --- Locate ---

  using LocateStep = std::variant<http::response<http::string_body>, Error>;

  template <typename Stream>
  Task<LocateStep> fetch(Stream& stream, const NDT7URL& url) {
    if (auto error = co_await open(stream, url)) co_return *error;
    http::request<http::empty_body> request{http::verb::get, url.target, 11};
    request.set(http::field::host, url.hostHeader());
    request.set(http::field::user_agent, userAgent());
    request.set(http::field::accept, "application/json");
    error_code ec;
    auto& lowest = beast::get_lowest_layer(stream);
    lowest.expires_after(ioTimeout());
    co_await http::async_write(stream, request, capture(ec));
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(maximumLocateBody);
    if (!ec) co_await http::async_read_header(stream, buffer, parser, capture(ec));
    if (!ec && parser.content_length().value_or(0) > maximumLocateBody)
      ec = http::error::body_limit;
    // Piece by piece, so that an answer without a length is refused once it grows past the limit.
    while (!ec && !parser.is_done()) {
      co_await http::async_read_some(stream, buffer, parser, capture(ec));
      if (parser.get().body().size() > maximumLocateBody) ec = http::error::body_limit;
    }
    if (ec == beast::error::timeout) co_return makeNDT7Error(NDT7ErrorCode::timedOut, "Locate");
    if (ec == http::error::body_limit)
      co_return makeNDT7Error(NDT7ErrorCode::locateFailed, "the answer is larger than 1 MiB");
    if (ec) co_return makeNDT7Error(NDT7ErrorCode::locateFailed, ec.message());
    co_return parser.release();
  }

  Task<std::variant<NDT7Target, Error>> locate() {
    auto url = NDT7URL::parse(settings.locateURL);
    auto executor = co_await asio::this_coro::executor;
    for (int hop = 0; hop <= maximumRedirects; ++hop) {
      if (!url) co_return makeNDT7Error(NDT7ErrorCode::locateFailed, "not a usable URL");
      if (url->scheme != "https" && (url->scheme != "http" || !isThisMachine(url->host)))
        co_return makeNDT7Error(NDT7ErrorCode::insecureURL, "Locate needs https");
      LocateStep step;
      if (url->secure()) {
        TlsStream stream(executor, tls);
        step = co_await fetch(stream, *url);
      } else {
        beast::tcp_stream stream(executor);
        step = co_await fetch(stream, *url);
      }
      if (auto* error = std::get_if<Error>(&step)) co_return *error;
      const auto& response = std::get<http::response<http::string_body>>(step);
      const int status = response.result_int();
      if (status >= 300 && status < 400) {
        const auto location = response[http::field::location];
        url = NDT7URL::resolve(*url, std::string(location.data(), location.size()));
        continue;
      }
      if (status == 204) co_return makeNDT7Error(NDT7ErrorCode::noServer, "no capacity");
      if (status != 200)
        co_return makeNDT7Error(NDT7ErrorCode::locateFailed, "status " + std::to_string(status));
      auto servers = parseLocateAnswer(response.body());
      if (auto* error = std::get_if<Error>(&servers)) co_return *error;
      co_return chooseTarget(std::get<std::vector<NDT7Server>>(servers));
    }
    co_return makeNDT7Error(NDT7ErrorCode::locateFailed, "too many redirects");
  }

  // --- Subtests ---

  void measureClient(NDT7TestKind kind, Clock::time_point start, std::int64_t bytes) {
    NDT7Measurement measurement;
    measurement.appInfo = NDT7AppInfo{microsecondsSince(start), bytes};
    measurement.origin = NDT7MeasurementOrigin::client;
    measurement.test = kind;
    events.measured(NDT7MeasurementOrigin::client, kind, measurement);
  }

  void measureServer(NDT7TestKind kind, const std::string& text) {
    if (auto measurement = NDT7Measurement::fromJSON(text))
      events.measured(NDT7MeasurementOrigin::server, kind, *measurement);
  }

  static Error endingError(Ending ending, const error_code& ec) {
    if (ending == Ending::timedOut) return makeNDT7Error(NDT7ErrorCode::timedOut, "no data");
    if (ec == websocket::error::message_too_big)
      return makeNDT7Error(NDT7ErrorCode::transferFailed, "message too big");
    return makeNDT7Error(NDT7ErrorCode::transferFailed, ec.message());
  }

  template <typename Socket>
  Task<std::optional<Error>> upgrade(websocket::stream<Socket>& ws, const NDT7URL& url) {
    ws.set_option(websocket::stream_base::decorator([this](websocket::request_type& request) {
      for (const auto& [name, value] : settings.headers) request.set(name, value);
      request.set(http::field::sec_websocket_protocol, NDT7WebSocketConstants::headerProtocolValue);
      request.set(http::field::user_agent, userAgent());
    }));
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = ioTimeout();
    // A quiet peer is pinged half-way; one that answers nothing for the whole time has stalled.
    timeouts.idle_timeout = ioTimeout();
    timeouts.keep_alive_pings = true;
    ws.set_option(timeouts);
    ws.read_message_max(NDT7MessageSizer::maximumSize);
    ws.auto_fragment(false);
    ws.write_buffer_bytes(1 << 18);
    ws.binary(true);
    beast::get_lowest_layer(ws).expires_never();
    websocket::response_type response;
    error_code ec;
    co_await ws.async_handshake(response, url.hostHeader(), withMetadata(url.target), capture(ec));
    if (ec == beast::error::timeout)
      co_return makeNDT7Error(NDT7ErrorCode::timedOut, "WebSocket handshake");
    if (ec)
      co_return makeNDT7Error(
          NDT7ErrorCode::handshakeFailed,
          ec.message() + " (status " + std::to_string(response.result_int()) + ")");
    if (response[http::field::sec_websocket_protocol] !=
        NDT7WebSocketConstants::headerProtocolValue)
      co_return makeNDT7Error(NDT7ErrorCode::handshakeFailed, "no ndt7 sub-protocol in the answer");
    co_return std::nullopt;
  }

  template <typename Socket>
  Task<std::optional<Error>> download(websocket::stream<Socket>& ws) {
    const auto kind = NDT7TestKind::download;
    auto executor = co_await asio::this_coro::executor;
    SubtestDeadline deadline(executor, seconds(settings.timeouts.downloadTimeout),
                             beast::get_lowest_layer(ws));
    CloseFrameNotice notice(ws, deadline);
    // Reads come a TLS record at a time: the stall watch stands in for the idle timer.
    websocket::stream_base::timeout timeouts;
    ws.get_option(timeouts);
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws.set_option(timeouts);
    StallWatch watch(executor, ioTimeout(), beast::get_lowest_layer(ws));
    const auto start = Clock::now();
    const auto interval = seconds(settings.timeouts.measurement);
    auto lastMeasurement = start;
    std::int64_t bytes = 0;
    std::vector<char> chunk(readChunk);
    std::string text;
    for (;;) {
      error_code ec;
      // Into a plain buffer: each read takes all the connection has, not a frame header's worth.
      const std::size_t count =
          co_await ws.async_read_some(asio::buffer(chunk.data(), chunk.size()), capture(ec));
      const Ending ending = classify(ec);
      // Once the peer's close frame came, however the connection then ends, the subtest is done.
      if (ending == Ending::peerClosed || (ending != Ending::more && deadline.closeReceived()) ||
          (ending == Ending::aborted && deadline.expired()))
        co_return std::nullopt;
      if (ending == Ending::aborted && watch.stalled()) co_return endingError(Ending::timedOut, ec);
      if (ending != Ending::more) co_return endingError(ending, ec);
      // The deadline's cancel finds no read pending while data keeps coming: the client ends the
      // subtest itself.
      if (deadline.expired()) co_return std::nullopt;
      const auto now = Clock::now();
      watch.progressed(now);
      bytes += static_cast<std::int64_t>(count);
      if (ws.got_text()) {
        text.append(chunk.data(), count);
        if (ws.is_message_done()) {
          measureServer(kind, text);
          text.clear();
        }
      }
      if (now - lastMeasurement >= interval) {
        lastMeasurement = now;
        measureClient(kind, start, bytes);
      }
    }
  }

  // The server's measurements during the upload; ends when the connection does.
  struct UploadReader {
    explicit UploadReader(const asio::any_io_executor& executor) : finished(executor) {
      finished.expires_at(Clock::time_point::max());
    }
    asio::steady_timer finished;  // cancelled when the reader ends
    bool done = false;
    error_code ec;
    bool unexpectedBinary = false;
  };

  template <typename Socket>
  Task<void> readDuringUpload(websocket::stream<Socket>& ws, std::shared_ptr<UploadReader> reader) {
    beast::flat_buffer buffer;
    std::string text;
    for (;;) {
      co_await ws.async_read_some(buffer, readChunk, capture(reader->ec));
      if (reader->ec) break;
      if (!ws.got_text()) {
        // Binary data during the upload breaks the protocol: close the connection.
        reader->unexpectedBinary = true;
        beast::get_lowest_layer(ws).cancel();
        break;
      }
      text.append(static_cast<const char*>(buffer.data().data()), buffer.size());
      buffer.clear();
      if (ws.is_message_done()) {
        measureServer(NDT7TestKind::upload, text);
        text.clear();
      }
    }
    reader->done = true;
    reader->finished.cancel();
  }

  template <typename Socket>
  Task<std::optional<Error>> upload(websocket::stream<Socket>& ws) {
    const auto kind = NDT7TestKind::upload;
    auto executor = co_await asio::this_coro::executor;
    SubtestDeadline deadline(executor, seconds(settings.timeouts.uploadTimeout),
                             beast::get_lowest_layer(ws));
    CloseFrameNotice notice(ws, deadline);
    // The server may send nothing back, not even a pong: writes that go through are the upload's
    // progress, watched in place of the idle timer, which counts only what arrives.
    websocket::stream_base::timeout timeouts;
    ws.get_option(timeouts);
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws.set_option(timeouts);
    std::optional<StallWatch> watch(std::in_place, executor, ioTimeout(),
                                    beast::get_lowest_layer(ws));
    auto reader = std::make_shared<UploadReader>(executor);
    asio::co_spawn(executor, readDuringUpload(ws, reader), asio::detached);

    const auto start = Clock::now();
    const auto sendUntil = start + seconds(settings.uploadDuration);
    const auto interval = seconds(settings.timeouts.measurement);
    auto lastMeasurement = start;
    const auto payload = randomPayload();
    NDT7MessageSizer sizer;
    error_code writeError;
    while (!reader->done && !deadline.closeReceived() && Clock::now() < sendUntil) {
      const std::size_t size = sizer.size();
      co_await ws.async_write(asio::buffer(payload.data(), size), capture(writeError));
      if (writeError) break;
      watch->progressed(Clock::now());
      sizer.sent(size);
      if (Clock::now() - lastMeasurement >= interval) {
        // A write is done once the kernel holds its bytes; on a slow link megabytes of them may
        // still wait there. Only what the server acknowledged counts as sent.
        const auto pending =
            unacknowledgedBytes(beast::get_lowest_layer(ws).socket().native_handle());
        if (pending) {
          lastMeasurement = Clock::now();
          measureClient(kind, start, std::max<std::int64_t>(0, sizer.total() - *pending));
        }
      }
    }
    // The closing handshake has its own time limit.
    const bool stalled = watch->stalled();
    watch.reset();
    // The sending side ends the upload: our close aborts the reader's pending read.
    const bool closedHere = !writeError && !reader->done && !deadline.closeReceived();
    if (closedHere) {
      deadline.closeSent();
      error_code ignored;
      co_await ws.async_close(websocket::close_code::normal, capture(ignored));
    }
    if (!reader->done) {
      // The reader ends once the close frames crossed or the connection dropped.
      if (writeError) beast::get_lowest_layer(ws).cancel();
      error_code ignored;
      co_await reader->finished.async_wait(capture(ignored));
    }
    if (reader->unexpectedBinary)
      co_return makeNDT7Error(NDT7ErrorCode::transferFailed, "binary message during upload");
    if (stalled && !deadline.closeReceived()) co_return endingError(Ending::timedOut, {});
    // Operations cancelled by the deadline or by this side are no failure, nor any ending after
    // the peer's close frame: a write may race the closing handshake.
    const auto judge = [&](const error_code& ec, bool cancelledHere) -> std::optional<Error> {
      const Ending ending = classify(ec);
      if (ending == Ending::more || ending == Ending::peerClosed || deadline.closeReceived())
        return std::nullopt;
      if (ending == Ending::aborted && (cancelledHere || deadline.expired())) return std::nullopt;
      return endingError(ending, ec);
    };
    if (auto error = judge(reader->ec, closedHere || writeError)) co_return error;
    if (auto error = judge(writeError, true)) co_return error;
    co_return std::nullopt;
  }

  template <typename Socket>
  Task<std::optional<Error>> exchange(websocket::stream<Socket>& ws, NDT7TestKind kind,
                                      const NDT7URL& url) {
    if (auto error = co_await open(ws.next_layer(), url)) co_return error;
    if (auto error = co_await upgrade(ws, url)) co_return error;
    if (kind == NDT7TestKind::download) co_return co_await download(ws);
    co_return co_await upload(ws);
  }

  Task<bool> subtest(NDT7TestKind kind, const NDT7URL& url) {
    events.running(kind, true);
    auto executor = co_await asio::this_coro::executor;
    std::optional<Error> error;
    if (url.secure()) {
      websocket::stream<TlsStream> ws(executor, tls);
      error = co_await exchange(ws, kind, url);
    } else {
      websocket::stream<beast::tcp_stream> ws(executor);
      error = co_await exchange(ws, kind, url);
    }
    if (error) events.failed(kind, *error);
    events.running(kind, false);
    co_return !error;
  }

  Task<void> test(bool download, bool upload) {
    const auto first = download || !upload ? NDT7TestKind::download : NDT7TestKind::upload;
    try {
      auto located = co_await locate();
      if (auto* error = std::get_if<Error>(&located)) {
        events.failed(first, *error);
        co_return;
      }
      const auto& target = std::get<NDT7Target>(located);
      events.serverChosen(target.server);
      if (download && !co_await subtest(NDT7TestKind::download, target.download)) co_return;
      if (upload) co_await subtest(NDT7TestKind::upload, target.upload);
    } catch (const std::exception& failure) {
      events.failed(first, makeNDT7Error(NDT7ErrorCode::transferFailed, failure.what()));
    }
  }
};

NDT7Run::NDT7Run(NDT7Settings settings, NDT7RunEvents& events)
    : impl_(std::make_unique<Impl>(std::move(settings), events)) {
  impl_->setUpTls();
}

NDT7Run::~NDT7Run() = default;

void NDT7Run::run(bool download, bool upload) {
  asio::co_spawn(*impl_->io, impl_->test(download, upload), asio::detached);
  impl_->io->run();
  // Ending the context ends the coroutines that stop() left suspended, and closes their sockets.
  std::lock_guard lock(impl_->ioMutex);
  impl_->io.reset();
}

void NDT7Run::stop() {
  std::lock_guard lock(impl_->ioMutex);
  if (impl_->io) impl_->io->stop();
}

}  // namespace platform::ndt7
