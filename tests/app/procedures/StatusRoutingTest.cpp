/*
 * Runs one plain procedure per kCases row against a scripted answer, a raw socket fault or a
 * refused port. It checks the value and status the callback gets and on which thread, the error
 * the procedure finishes with, the journey lines written, and whether the outage guard is set. The
 * fixture cuts session time-outs to 400 ms so the stalling row ends quickly. journeyMatches
 * compares only the lines written during the row, letting a trailing "*" stand for text whose end
 * varies.
 */
#include <optional>

#include "app/ui/AppWideValues.h"
#include "platform/net/SessionTimeouts.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using Fault = RawSocketServer::Fault;
using tallowmere::devserver::ScriptedAnswer;

// Parse failure text logged after "API Failure Result: " when a failing status comes with a body
// that is not JSON.
constexpr const char* kNotJson =
    "The data couldn't be read because it isn't in the correct format.";

// Where the answer comes from: a scripted answer of the development server, or a raw socket
// fault (with the status it announces), or a port nobody listens on.
struct Source {
  // Tried in order: scripted, then fault; an empty Source means the refused port, and faultStatus
  // is used only with a fault.
  std::optional<ScriptedAnswer> scripted{};
  std::optional<Fault> fault{};
  int faultStatus = 200;
};

struct RoutingCase {
  const char* name;
  Source source;
  json handed;  // what the callback gets
  int status;
  std::optional<int> finishErrorCode;  // none: finished without an error
  // Journey texts in order; one ending in "*" matches any text that starts with the rest.
  std::vector<std::string> journey;
};

// For example 403 gives "API Error: Status Code 403", the error text used when a body has no
// string description.
std::string statusText(int status) { return "API Error: Status Code " + std::to_string(status); }

bool journeyMatches(const std::vector<std::string>& actual,
                    const std::vector<std::string>& expected) {
  // Differing counts fail at once, so an extra or missing line is caught.
  if (actual.size() != expected.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const std::string& want = expected[i];
    const bool prefix = !want.empty() && want.back() == '*';
    // rfind(prefix, 0) == 0 checks that the actual text starts with want minus its "*"; without a
    // star the texts must be equal.
    if (prefix ? actual[i].rfind(want.substr(0, want.size() - 1), 0) != 0 : actual[i] != want) {
      return false;
    }
  }
  return true;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  // Each text on its own indented line, for the failure message.
  for (const auto& text : texts) out += "\n  " + text;
  return out;
}

// JSON by default; the HTML and plain text rows pass their own type.
ScriptedAnswer answer(int status, std::string body, std::string type = "application/json") {
  return ScriptedAnswer{status, std::move(body), {}, std::move(type)};
}

// 200 and 201 reach success: parsed JSON as is, and a 200 body that fails parsing, plain or empty,
// as its raw text after a logged failure. A body that is a JSON string is handed on raw, quotes
// included. Other statuses with a JSON body reach failure as {"error": ErrorDescription} when it
// is a string, else the status text. A non-JSON failing body, empty 204 included, finishes with
// the status as error code. Transfer failures finish with code 0 and reach the callback as 503.
const std::vector<RoutingCase> kCases = {
    {"json object 200",
     {answer(200, R"({"equipmentsList":[{"unitNo":"U1"}],"totalCount":1})")},
     json{{"equipmentsList", {{{"unitNo", "U1"}}}}, {"totalCount", 1}},
     200,
     std::nullopt,
     {"API success result with JSON parsing : 200", "API Success: Plain Test"}},
    {"json array 201",
     {answer(201, R"([1,2])")},
     json{1, 2},
     201,
     std::nullopt,
     {"API success result with JSON parsing : 201", "API Success: Plain Test"}},
    {"plain text 200 reaches success as text",
     {answer(200, "OK", "text/plain")},
     json("OK"),
     200,
     std::nullopt,
     {"Url Session Error didFinishDownloading: Unable to JSONSerialization: 200",
      "API success result with JSON parsing : 200", "API Success: Plain Test"}},
    {"quoted text 201 keeps its quotation marks and logs no failure",
     {answer(201, "\"abc\"")},
     json("\"abc\""),
     201,
     std::nullopt,
     {"API success result with JSON parsing : 201", "API Success: Plain Test"}},
    {"empty 200",
     {answer(200, "")},
     json(""),
     200,
     std::nullopt,
     {"Url Session Error didFinishDownloading: Unable to JSONSerialization: 200",
      "API success result with JSON parsing : 200", "API Success: Plain Test"}},
    {"401 json with a text description",
     {answer(401, R"({"ErrorDescription":"Token expired"})")},
     json{{"error", "Token expired"}},
     401,
     std::nullopt,
     {"API success result with JSON parsing : 401",
      "API Failed: Plain Test with error Token expired"}},
    {"403 json without a description",
     {answer(403, R"({"message":"no"})")},
     json{{"error", statusText(403)}},
     403,
     std::nullopt,
     {"API success result with JSON parsing : 403",
      "API Failed: Plain Test with error " + statusText(403)}},
    {"500 json with a numeric description",
     {answer(500, R"({"ErrorDescription":17})")},
     json{{"error", statusText(500)}},
     500,
     std::nullopt,
     {"API success result with JSON parsing : 500",
      "API Failed: Plain Test with error " + statusText(500)}},
    {"503 json goes through the routing",
     {answer(503, R"({"ErrorDescription":"Down for maintenance"})")},
     json{{"error", "Down for maintenance"}},
     503,
     std::nullopt,
     {"API success result with JSON parsing : 503", "ServiceNotAvailablePopup",
      "API Failed: Plain Test with error Down for maintenance"}},
    {"404 html",
     {answer(404, "<html><body>Not here</body></html>", "text/html")},
     json{{"error", statusText(404)}},
     404,
     404,
     {"Url Session Error didFinishDownloading: Unable to JSONSerialization: 404",
      std::string("API Failure Result: ") + kNotJson,
      "API Failed: Plain Test with error " + statusText(404)}},
    {"204 empty is no success",
     {answer(204, "")},
     json{{"error", statusText(204)}},
     204,
     204,
     {"Url Session Error didFinishDownloading: Unable to JSONSerialization: 204",
      std::string("API Failure Result: ") + kNotJson,
      "API Failed: Plain Test with error " + statusText(204)}},
    {"closed without an answer",
     {std::nullopt, Fault::closeWithoutAnswer},
     json{{"error", statusText(0)}},
     503,
     0,
     {"Url Session Error didCompleteWithError: *", "API Failure Result: Handle Json Error Response",
      "ServiceNotAvailablePopup", "API Failed: Plain Test with error " + statusText(0)}},
    {"refused port",
     {},
     json{{"error", statusText(0)}},
     503,
     0,
     {"Url Session Error didCompleteWithError: *", "API Failure Result: Handle Json Error Response",
      "ServiceNotAvailablePopup", "API Failed: Plain Test with error " + statusText(0)}},
    {"truncated 200 fails like a missing answer",
     {std::nullopt, Fault::truncatedBody, 200},
     json{{"error", statusText(0)}},
     503,
     0,
     {"Url Session Error didCompleteWithError response parsing done: 200 : *",
      "API Failure Result: *", "ServiceNotAvailablePopup",
      "API Failed: Plain Test with error " + statusText(0)}},
    {"stall past the time-out",
     {std::nullopt, Fault::stall},
     json{{"error", statusText(0)}},
     503,
     0,
     {"Url Session Error didCompleteWithError: *", "API Failure Result: Handle Json Error Response",
      "ServiceNotAvailablePopup", "API Failed: Plain Test with error " + statusText(0)}},
};

class StatusRouting : public ProcedureTest {
 protected:
  // 400 ms for both time-outs so the stall row fails fast; the override is static, so the
  // destructor removes it.
  StatusRouting() {
    platform::net::SessionTimeouts::overrideForTesting(platform::net::SessionTimeouts{
        std::chrono::milliseconds(400), std::chrono::milliseconds(400)});
  }
  ~StatusRouting() override { platform::net::SessionTimeouts::overrideForTesting(std::nullopt); }
};

TEST_F(StatusRouting, EveryOutcomeReachesTheCallbackOnceAsRouted) {
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    std::optional<RawSocketServer> raw;
    if (row.source.scripted) {
      server().enqueueAnswer("Test/plain", *row.source.scripted);
      tallowmere::setServiceUrl(devServer.baseURL());
    } else if (row.source.fault) {
      raw.emplace(*row.source.fault, row.source.faultStatus);
      tallowmere::setServiceUrl(raw->url());
    } else {
      tallowmere::setServiceUrl(
          "http://127.0.0.1:" + std::to_string(RawSocketServer::refusedPort()) + "/");
    }
    // A previous 503 row leaves the guard set, so it is cleared for this row's check at the end.
    manager.serviceDownMessageDisplayed = false;
    // Lines before this index belong to earlier rows.
    const auto journeyBefore = journeyTexts().size();
    CallbackRecorder recorder;
    auto procedure = makeProcedure(kPlainCall, json{{"UnitNo", "U1"}}, recorder.callback());

    ASSERT_TRUE(runToEnd(procedure));

    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, row.handed);
    EXPECT_EQ(calls[0].status, row.status);
    // The callback never runs on the test thread, which waits inside runToEnd.
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());

    const auto error = procedure->error();
    ASSERT_EQ(error.has_value(), row.finishErrorCode.has_value());
    if (error) {
      // Every finish error uses the POSIX domain with the HTTP status or 0 as code, and carries
      // the transfer error's text under "error".
      EXPECT_EQ(error->domain, "NSPOSIXErrorDomain");
      EXPECT_EQ(error->code, *row.finishErrorCode);
      ASSERT_EQ(error->userInfo.count("error"), 1u);
      // The transfer error's debug description; "nil" when no HTTP answer came, which carries none.
      const std::string& detail = error->userInfo.at("error");
      // The truncated row has code 0 yet a real transfer error, because its status line did
      // arrive.
      if (*row.finishErrorCode == 0 && row.source.fault != Fault::truncatedBody) {
        EXPECT_EQ(detail, "nil");
      } else {
        EXPECT_EQ(detail.rfind("Error Domain=", 0), 0u) << detail;
      }
    }
    EXPECT_TRUE(eventually([&] { return procedure->backgroundSession() == nullptr; }))
        << "the session goes after its answer";

    auto journey = journeyTexts();
    // Drops the lines of earlier rows.
    journey.erase(journey.begin(), journey.begin() + static_cast<long>(journeyBefore));
    EXPECT_TRUE(journeyMatches(journey, row.journey)) << joined(journey);
    // Every outage is told, whatever its body, also when no answer came at all.
    EXPECT_EQ(manager.serviceDownMessageDisplayed, row.status == 503);
  }
}

}  // namespace
}  // namespace tests
