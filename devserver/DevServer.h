#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallowmere::devserver {

// One answer a test puts in line for a path: status, body and how long to wait before sending.
struct ScriptedAnswer {
  int status = 200;
  std::string body;
  std::chrono::milliseconds delay{0};
  std::string contentType = "application/json";
};

// A request as the server received it. Paths are written as the app writes them, without the
// leading slash ("User/generateJwtToken").
struct RecordedRequest {
  // How much of a body the record keeps: a long run of large requests keeps no more than this
  // of each.
  static constexpr std::size_t kKeptBody = 64 << 10;

  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;                    // whole up to kKeptBody, else its first kKeptBody bytes
  std::size_t bodySize = 0;            // of the whole body
  std::optional<nlohmann::json> json;  // the body, when it is JSON and kept whole

  // The first value of a header, matched without regard to case; nullopt when absent.
  std::optional<std::string> header(std::string_view name) const;
};

// A cycle count the demo service recorded: who counted which unit, where the unit was recorded
// before, and the office the count ran against.
struct RecordedCycleCount {
  std::string employeeCode;
  std::string company;
  std::string unitNo;
  std::string ownerOffice;
  std::string currentOffice;
  std::string appCurrentOffice;
};

struct DevServerOptions {
  int port = 0;  // 0: a free port, chosen when the server starts
  // The demo data set. With one, every operation of the firm's web service is answered from it;
  // without, only the token endpoint and the protected test route answer.
  std::filesystem::path dataDirectory;
  // A request must come whole, headers and body, within this time, or its connection is cut: a
  // few slow clients can't hold every worker.
  std::chrono::milliseconds requestTimeLimit{10000};
  // A larger body is answered 413.
  std::size_t bodyLimit = 4 << 20;
  // Connections served at once; more wait their turn.
  std::size_t workers = 8;
};

// The firm's web service as the app sees it, on 127.0.0.1: every operation over the demo data set
// (or, without one, the token endpoint alone), a test route that needs the current bearer token,
// and scripting for tests (queued answers per path, answers held back per request, paths that
// answer 401 until the bearer token is the current one, a record of every request). Scripting goes
// before the demo answers.
class DevServer {
 public:
  static constexpr std::string_view kTokenPath = "User/generateJwtToken";
  static constexpr std::string_view kProtectedTestPath = "Test/protected";

  explicit DevServer(DevServerOptions options = {});
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Reads the demo data, binds 127.0.0.1 and serves on threads of its own; false when the data
  // can't be read or the port can't be had (startError() says which).
  bool start();
  std::string startError() const;
  // Ends pending delays at once and stops serving. Also done by the destructor.
  void stop();

  int port() const;
  std::string baseURL() const;  // "http://127.0.0.1:<port>/"
  const std::filesystem::path& dataDirectory() const;

  // The next request to `path` gets `answer` instead of its usual one; answers queue up in order.
  void enqueueAnswer(std::string_view path, ScriptedAnswer answer);
  // How long to hold back the answer to a request.
  using AnswerDelay = std::function<std::chrono::milliseconds(const RecordedRequest&)>;
  // Answers to `path`, scripted or not, wait as long as `delay` says for each request, so a test
  // can have earlier requests answered after later ones.
  void delayAnswers(std::string_view path, AnswerDelay delay);
  // How to change a JSON answer before it goes out.
  using AnswerRevision = std::function<void(const RecordedRequest&, nlohmann::json& answer)>;
  // Answers to `path` that are JSON, scripted or not, go out as `revise` changes them, so a test
  // can have the service contradict itself (a count its pages never reach).
  void reviseAnswers(std::string_view path, AnswerRevision revise);
  // Requests to `path` are answered 401 unless they carry "Authorization: Bearer <current>".
  void protect(std::string_view path);

  // The token that protected paths accept; every token the server issues (token request or, with
  // demo data, a sign-in) replaces it.
  std::string currentToken() const;
  void setCurrentToken(std::string token);

  // The latest requests (up to a thousand), oldest first.
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(std::string_view path) const;

  // The cycle counts of this run, in the order they came in (none without demo data).
  std::vector<RecordedCycleCount> cycleCounts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallowmere::devserver
