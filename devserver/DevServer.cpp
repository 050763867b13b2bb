/*
 * Runs a local HTTP server on the loopback address for tests. It records every request, then
 * answers it with the first of these that applies: a queued scripted answer, a 401 for a protected
 * path without the current bearer token, the identity provider, or the built-in answers. The
 * built-in answers come from the demo service when a data folder is given, and otherwise from a
 * token endpoint and an echo path. Tests shape the answers for a path by queuing scripts, adding
 * delays and revising JSON bodies, and they read back the recorded requests. The scripts, delays,
 * revisions, protected paths, current token and record share one mutex. start binds before the
 * listener thread runs, and stop cuts delays short, joins the listener and keeps the port bound.
 */
#include "devserver/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "devserver/DemoService.h"
#include "devserver/IdentityProvider.h"
#include "devserver/TimedRequestServer.h"
#include "platform/json/Json.h"

namespace tallowmere::devserver {

namespace {

// Loopback only: the server never accepts calls from other machines.
constexpr const char* kHost = "127.0.0.1";
// A long run keeps the latest requests only, so the record never grows without bound.
constexpr std::size_t kRecordedRequests = 1000;

// Equal lengths and every byte equal ignoring ASCII case, so a header asked for as "authorization"
// matches "Authorization".
bool sameText(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// Strips every leading slash, so "//a", "/a" and "a" all key the same entry.
std::string withoutLeadingSlash(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(path);
}

// One generator, seeded once per process, is shared by all callers, and the lock serializes them.
// The result is "dev." plus 32 hex digits; 16 divides 2^64, so each digit is equally likely.
std::string freshToken() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::lock_guard lock(mutex);
  constexpr char kDigits[] = "0123456789abcdef";
  std::string token = "dev.";
  for (int index = 0; index < 32; ++index) token += kDigits[generator() % 16];
  return token;
}

// For example {"ErrorDescription":"User is unauthorized."}.
std::string errorBody(std::string_view description) {
  return nlohmann::json{{"ErrorDescription", description}}.dump();
}

// httplib adds the peer's address to the headers; those are not part of the request.
bool isPeerInfo(std::string_view name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

// Reads a request's body into `body` through `reader`, keeping at most `limit` bytes; false with
// the answer set (413 past the limit, 400 for a body that doesn't come whole). The rest of a
// chunked body past the limit is read and dropped, so that the answer reaches the client.
bool readBodyWithin(const httplib::ContentReader& reader, std::size_t limit, std::string& body,
                    httplib::Response& response) {
  // Once set, tooLarge stays set, and later chunks are dropped while the callback keeps returning
  // true, so the body is drained. body.size() never exceeds limit, so the subtraction can't wrap:
  // with limit 10, 8 bytes kept and a 3-byte chunk, 3 > 2 marks it too large.
  bool tooLarge = false;
  const bool read = reader([&](const char* data, std::size_t size) {
    tooLarge = tooLarge || size > limit - body.size();
    if (!tooLarge) body.append(data, size);
    return true;
  });
  // httplib has set the status of a body it refused itself (413 for a stated length too large).
  if (tooLarge) response.status = 413;
  if (read && !tooLarge) return true;
  // -1 means no status has been chosen yet, so a read that failed on its own becomes 400.
  if (response.status == -1) response.status = 400;
  return false;
}

}  // namespace

// Linear scan in arrival order with the name matched ignoring case; the first of repeated headers
// wins.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameText(key, name)) return value;
  }
  return std::nullopt;
}

// Keeps a stopped server's port bound, not listening: calls to it are refused, and no server
// started later in the process takes the port over and answers them.
class PortHold {
 public:
  PortHold() = default;
  ~PortHold() { release(); }
  PortHold(const PortHold&) = delete;
  PortHold& operator=(const PortHold&) = delete;

  // Any earlier hold is released first. A failed socket or bind leaves nothing held, without any
  // report.
  void hold(const char* host, int port) {
    release();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // Address reuse lets the bind succeed right after the listener closed, while its old
    // connections linger.
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host, &address.sin_addr);
    // The socket is bound but never listens, so connections to the port are refused.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) release();
  }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct DevServer::Impl {
  // The parameter shadows the member, so http must read this->options, the moved-to copy; this
  // works because options is declared before http. The token starts as a fresh one.
  explicit Impl(DevServerOptions options)
      : options(std::move(options)), http(this->options.requestTimeLimit), token(freshToken()) {}

  void handle(const httplib::Request& request, httplib::Response& response);
  void answerScripted(const ScriptedAnswer& answer, httplib::Response& response);
  // Waits `delay`, or less when the server stops.
  void holdBack(std::chrono::milliseconds delay);
  void answerBuiltIn(const RecordedRequest& request, httplib::Response& response);
  bool carriesCurrentToken(const RecordedRequest& request) const;
  std::optional<IdentityAnswer> answerIdentity(const httplib::Request& request,
                                               const RecordedRequest& record);

  DevServerOptions options;
  std::unique_ptr<DemoService> demo;  // with a data folder only
  IdentityProvider identity;
  std::string startError;
  TimedRequestServer http;
  std::thread listener;
  // Set when listen_after_bind returns, including a failure before the loop runs, so that start's
  // wait can end.
  std::atomic<bool> listenerEnded = false;
  int port = 0;
  PortHold stoppedPort;

  mutable std::mutex mutex;
  std::condition_variable stopping;  // cuts scripted delays short
  // Set by stop and read under the mutex by holdBack's wait.
  bool stopped = false;
  // Answers queued per path, served first in, first out.
  std::map<std::string, std::deque<ScriptedAnswer>, std::less<>> scripts;
  std::map<std::string, DevServer::AnswerDelay, std::less<>> delays;
  std::map<std::string, DevServer::AnswerRevision, std::less<>> revisions;
  // The echo test path is protected from the start.
  std::set<std::string, std::less<>> protectedPaths{std::string(kProtectedTestPath)};
  // The single bearer token that protected paths accept; each token issued replaces it.
  std::string token;
  std::deque<RecordedRequest> records;  // the latest kRecordedRequests only
};

// The path is stored without leading slashes, and httplib's peer-address entries are left out of
// the recorded headers.
void DevServer::Impl::handle(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest record{request.method, withoutLeadingSlash(request.path), {}, {}, {}, {}};
  for (const auto& [name, value] : request.headers) {
    if (!isPeerInfo(name)) record.headers.emplace_back(name, value);
  }
  record.bodySize = request.body.size();
  // The recorded body keeps at most kKeptBody bytes, and JSON is parsed only when nothing was cut,
  // so a longer body leaves json empty.
  record.body = request.body.substr(0, RecordedRequest::kKeptBody);
  if (record.bodySize == record.body.size()) record.json = platform::json::parse(request.body);

  std::optional<ScriptedAnswer> scripted;
  bool refused = false;
  DevServer::AnswerDelay delay;
  DevServer::AnswerRevision revise;
  {
    std::lock_guard lock(mutex);
    if (const auto held = delays.find(record.path); held != delays.end()) delay = held->second;
    if (const auto found = revisions.find(record.path); found != revisions.end()) {
      revise = found->second;
    }
    records.push_back(record);
    if (records.size() > kRecordedRequests) records.pop_front();
    // A queued script skips the protection check, so it is served even without a token; an emptied
    // queue counts as no script.
    if (auto queued = scripts.find(record.path);
        queued != scripts.end() && !queued->second.empty()) {
      scripted = std::move(queued->second.front());
      queued->second.pop_front();
    } else {
      refused = protectedPaths.count(record.path) > 0 && !carriesCurrentToken(record);
    }
  }

  // The path's delay comes before any answer and adds to a script's own delay: 100 ms for the path
  // plus a 50 ms script waits 150 ms.
  if (delay) holdBack(delay(record));
  if (scripted) {
    answerScripted(*scripted, response);
  } else if (refused) {
    response.status = 401;
    response.set_content(errorBody("User is unauthorized."), "application/json");
  } else if (const auto identityAnswer = answerIdentity(request, record)) {
    response.status = identityAnswer->status;
    for (const auto& [name, value] : identityAnswer->headers) response.set_header(name, value);
    response.set_content(identityAnswer->body, identityAnswer->contentType.c_str());
  } else {
    answerBuiltIn(record, response);
  }
  // Only a body that parses as JSON is revised; HTML, images or other text pass unchanged, and the
  // content type stays as set.
  if (revise) {
    auto answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_discarded()) {
      revise(record, answer);
      response.body = answer.dump();
    }
  }
}

// Zero or negative waits nothing. Otherwise it returns after the delay, or as soon as stopped is
// set and notified.
void DevServer::Impl::holdBack(std::chrono::milliseconds delay) {
  if (delay.count() <= 0) return;
  std::unique_lock lock(mutex);
  stopping.wait_for(lock, delay, [this] { return stopped; });
}

void DevServer::Impl::answerScripted(const ScriptedAnswer& answer, httplib::Response& response) {
  holdBack(answer.delay);
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType.c_str());
}

void DevServer::Impl::answerBuiltIn(const RecordedRequest& request, httplib::Response& response) {
  // Echoes the path and the parsed body, or null when the body was not JSON or was cut.
  if (request.path == kProtectedTestPath) {
    nlohmann::json answer{{"Path", request.path}, {"Body", request.json.value_or(nullptr)}};
    response.set_content(answer.dump(), "application/json");
    return;
  }
  // With demo data the demo service answers every operation, the token endpoint included.
  if (demo) {
    // The demo service checks its own tokens. start's observer copies each token it issues into
    // `token`, so those tokens also open protected paths.
    const auto answer =
        demo->answer({request.method, request.path, request.header("Authorization"), request.body});
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
    return;
  }
  if (request.path == kTokenPath) {
    if (!request.json || !request.json->is_object()) {
      response.status = 400;
      response.set_content(errorBody("The token request must be a JSON object."),
                           "application/json");
      return;
    }
    // The new token replaces the old one, so the previous token stops opening protected paths.
    std::string issued = freshToken();
    {
      std::lock_guard lock(mutex);
      token = issued;
    }
    // The token travels as a JSON text: the token in double quotes.
    response.set_content("\"" + issued + "\"", "application/json");
    return;
  }
  // Without demo data, every path besides the token and echo paths ends here.
  response.status = 404;
  response.set_content(errorBody("No such operation: " + request.path), "application/json");
}

std::optional<IdentityAnswer> DevServer::Impl::answerIdentity(const httplib::Request& request,
                                                              const RecordedRequest& record) {
  // Built from the record, so the identity provider sees the path without leading slashes and a
  // body of at most kKeptBody bytes.
  IdentityRequest asked{
      record.method, record.path, {}, record.body, record.header("Authorization")};
  for (const auto& [name, value] : request.params) asked.query.emplace(name, value);
  return identity.answer(asked);
}

bool DevServer::Impl::carriesCurrentToken(const RecordedRequest& request) const {
  const auto authorization = request.header("Authorization");
  // An empty token opens nothing, and the header must equal "Bearer " plus the token exactly, with
  // the scheme's case included.
  return !token.empty() && authorization && *authorization == "Bearer " + token;
}

// Both handlers capture the raw Impl pointer; the destructor's stop joins the listener before
// impl_ is freed.
DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  const auto handler = [impl = impl_.get()](const httplib::Request& request,
                                            httplib::Response& response) {
    impl->handle(request, response);
  };
  const auto handlerOfBody = [impl = impl_.get()](const httplib::Request& request,
                                                  httplib::Response& response,
                                                  const httplib::ContentReader& reader) {
    // The request is copied so that its body can be filled. handle runs only when the whole body
    // fit; otherwise the response already carries 413 or 400.
    httplib::Request whole = request;
    if (readBodyWithin(reader, impl->options.bodyLimit, whole.body, response)) {
      impl->handle(whole, response);
    }
  };
  // Address reuse for quick restarts, but no shared port: a second server must not bind it.
  impl_->http.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Each listen gets a pool of options.workers threads.
  impl_->http.new_task_queue = [workers = impl_->options.workers] {
    return new httplib::ThreadPool(workers);
  };
  // httplib enforces this only for a body of stated length; chunked bodies are bounded by
  // readBodyWithin.
  impl_->http.set_payload_max_length(impl_->options.bodyLimit);
  constexpr const char* kEveryPath = "/.*";
  // The pattern matches every path, so all routing happens in handle.
  impl_->http.Get(kEveryPath, handler);
  impl_->http.Delete(kEveryPath, handler);
  // Bodies come through a reader: httplib itself bounds only a body of a stated length.
  impl_->http.Post(kEveryPath, handlerOfBody);
  impl_->http.Put(kEveryPath, handlerOfBody);
  impl_->http.Patch(kEveryPath, handlerOfBody);
  impl_->http.Delete(kEveryPath, handlerOfBody);
}

DevServer::~DevServer() { stop(); }

// Refused while a listener runs. The held port is released so that a restart can bind it again,
// and demo data is loaded once and kept across restarts.
bool DevServer::start() {
  if (impl_->listener.joinable()) return false;
  impl_->stoppedPort.release();
  if (!impl_->options.dataDirectory.empty() && !impl_->demo) {
    // The folder is read once per process; on failure the message stays in startError.
    auto data = DemoData::shared(impl_->options.dataDirectory, impl_->startError);
    if (!data) return false;
    impl_->demo = std::make_unique<DemoService>(std::move(data));
    impl_->demo->onTokenIssued([impl = impl_.get()](const std::string& issued) {
      std::lock_guard lock(impl->mutex);
      impl->token = issued;
    });
  }
  // Port 0 lets the system pick a free port; the port found, or a failure value, is stored.
  if (impl_->options.port == 0) {
    impl_->port = impl_->http.bind_to_any_port(kHost);
  } else if (impl_->http.bind_to_port(kHost, impl_->options.port)) {
    impl_->port = impl_->options.port;
  }
  if (impl_->port <= 0) {
    impl_->startError = "can't listen on 127.0.0.1:" + std::to_string(impl_->options.port);
    return false;
  }
  // Set only after binding, since the URL needs the real port.
  if (impl_->demo) impl_->demo->setServerURL(baseURL());
  // The socket listens already; connections wait in its backlog until the loop accepts them.
  impl_->listener = std::thread([impl = impl_.get()] {
    impl->http.listen_after_bind();
    impl->listenerEnded = true;
  });
  // httplib's stop() does nothing until its loop runs, so a stop() right after this must wait.
  while (!impl_->http.is_running() && !impl_->listenerEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The flag and the notification come first, so delayed handlers return before httplib is stopped.
// The join and the port hold happen only while a listener thread exists, so a second stop only
// sets the flag again.
void DevServer::stop() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  impl_->stopping.notify_all();
  impl_->http.stop();
  if (impl_->listener.joinable()) {
    impl_->listener.join();
    // The port is held only after the join, once the listener has closed it.
    impl_->stoppedPort.hold(kHost, impl_->port);
  }
}

std::string DevServer::startError() const { return impl_->startError; }

int DevServer::port() const { return impl_->port; }

std::string DevServer::baseURL() const {
  return "http://" + std::string(kHost) + ":" + std::to_string(impl_->port) + "/";
}

const std::filesystem::path& DevServer::dataDirectory() const {
  return impl_->options.dataDirectory;
}

// Each queued answer is used once, in the order queued.
void DevServer::enqueueAnswer(std::string_view path, ScriptedAnswer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->scripts[withoutLeadingSlash(path)].push_back(std::move(answer));
}

// One delay per path; a new one replaces the old.
void DevServer::delayAnswers(std::string_view path, AnswerDelay delay) {
  std::lock_guard lock(impl_->mutex);
  impl_->delays[withoutLeadingSlash(path)] = std::move(delay);
}

void DevServer::reviseAnswers(std::string_view path, AnswerRevision revise) {
  std::lock_guard lock(impl_->mutex);
  impl_->revisions[withoutLeadingSlash(path)] = std::move(revise);
}

// Protection applies only while the path has no queued script.
void DevServer::protect(std::string_view path) {
  std::lock_guard lock(impl_->mutex);
  impl_->protectedPaths.insert(withoutLeadingSlash(path));
}

std::string DevServer::currentToken() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->token;
}

// An empty token makes every protected path refuse requests.
void DevServer::setCurrentToken(std::string token) {
  std::lock_guard lock(impl_->mutex);
  impl_->token = std::move(token);
}

// A copy taken under the lock, oldest first.
std::vector<RecordedRequest> DevServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->records.begin(), impl_->records.end()};
}

// The copy is filtered outside the lock; "/a/b" and "a/b" select the same requests.
std::vector<RecordedRequest> DevServer::requestsTo(std::string_view path) const {
  const std::string wanted = withoutLeadingSlash(path);
  std::vector<RecordedRequest> matching;
  for (auto& record : requests()) {
    if (record.path == wanted) matching.push_back(std::move(record));
  }
  return matching;
}

// Empty without demo data; otherwise the counts are copied under the state lock, in the order
// recorded.
std::vector<RecordedCycleCount> DevServer::cycleCounts() const {
  if (!impl_->demo) return {};
  return impl_->demo->state().with([](RunState& state) {
    std::vector<RecordedCycleCount> counts;
    for (const auto& count : state.cycleCounts) {
      counts.push_back({count.employeeCode, count.company, count.unitNo, count.ownerOffice,
                        count.currentOffice, count.appCurrentOffice});
    }
    return counts;
  });
}

}  // namespace tallowmere::devserver
