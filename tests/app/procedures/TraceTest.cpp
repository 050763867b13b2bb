/*
 * Checks the records a procedure writes to the request log and the lines it adds to the user
 * journey log, with clock, locale, time zone and signed-in user fixed by the fixture so whole
 * texts can be compared. Each test runs a call to its end against the dev server and then reads
 * the files back: requestLog waits until enough records are present and masks line numbers, and
 * journeyLog reads the journey file as it is. The descriptions built here show how traced keys, a
 * cause suffix, a parameters block and the failure journey's text and placement shape the output.
 */
#include <regex>

#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using tallowmere::FailureJourneyPlacement;
using tallowmere::ProcedureDescription;
using tallowmere::TracedValue;

// Each record opens with a heading of two star runs around its kind and the fixed time; title
// rebuilds that heading for the expected texts.
const std::string kStars(20, '*');

std::string title(const std::string& kind) {
  return "\n\n" + kStars + " " + kind + " : 2024-03-05T14:03:27 " + kStars + "\n\n";
}

// 2024-03-05 14:03:27 UTC in en_US, and a signed-in user whose token the server accepts.
class TraceTest : public ProcedureTest {
 protected:
  // Fixes time, locale and time zone so headings and journey stamps are stable, resets the shared
  // common parameters, signs in and sets the server's current token to the stale one so calls
  // succeed on their first run.
  TraceTest() {
    using namespace std::chrono;
    platform::Clock::setNowForTesting(sys_days{year{2024} / 3 / 5} + 14h + 3min + 27s);
    platform::text::setDefaultLocaleForTesting("en_US");
    platform::text::TimeZone::setCurrentForTesting(platform::text::TimeZone::utc());
    corvina::CommonParameters::sharedInstance().resetForTesting();
    signIn();
    server().setCurrentToken("stale-token");
  }
  // Undoes the overrides so later tests see the real clock, locale and time zone.
  ~TraceTest() override {
    platform::Clock::setNowForTesting(std::nullopt);
    platform::text::setDefaultLocaleForTesting(std::nullopt);
    platform::text::TimeZone::setCurrentForTesting(std::nullopt);
  }

  // The request log once it holds `records` records, line numbers shown as "#".
  static std::string requestLog(std::size_t records) {
    const auto file = corvina::CorvinaLogManager::shared().logFilePath("RequestLog");
    std::string text;
    // Counts headings by star runs followed by a space; only the opening run of a heading has one,
    // so each record counts once, and the file is re-read until the count reaches `records`.
    const auto complete = [&] {
      text = platform::readWholeFile(file).value_or("");
      std::size_t count = 0;
      for (std::size_t at = text.find(kStars + " "); at != std::string::npos;
           at = text.find(kStars + " ", at + 1)) {
        ++count;
      }
      return count >= records;
    };
    // On timeout the check fails, and the last text read is still returned so the comparison shows
    // what was there.
    EXPECT_TRUE(eventually(complete)) << text;
    // Line numbers are masked so the expected texts do not depend on where the logging calls sit.
    return std::regex_replace(text, std::regex("LINE NO\\. : \\d+"), "LINE NO. : #");
  }

  static std::string journeyLog() {
    return platform::readWholeFile(corvina::CorvinaLogManager::shared().logFilePath(
                                       corvina::CorvinaLogManager::userJourney))
        .value_or("");
  }

  // Runs one call with the bearer header to its end and requires exactly one callback.
  void call(const ProcedureDescription& description, json body) {
    CallbackRecorder recorder;
    auto procedure = makeProcedure(description, std::move(body), recorder.callback());
    procedure->setHeader = true;
    ASSERT_TRUE(runToEnd(procedure));
    ASSERT_EQ(recorder.calls().size(), 1u);
  }
};

TEST_F(TraceTest, ASuccessfulCallWritesTheRequestAndSuccessRecordsAndItsJourneyLines) {
  // The password is in the body but is not traced, so it never appears; Company is traced and
  // shows blank because the body lacks it.
  call(kProtectedCall, json{{"UnitNo", "U1"}, {"TenantCode", "T01"}, {"Password", "s3cret"}});

  // Exactly two records, the request and then the success.
  EXPECT_EQ(requestLog(2), title("INFO") +
                               "TYPE : API\n"
                               "SEVERITY : LOW\n"
                               "CLASS NAME : ProtectedTestAPIProcedure\n"
                               "METHOD NAME : getDataRequest()\n"
                               "LINE NO. : #\n"
                               "CAUSE : API Called: ProtectedTest\n"
                               "PARAMETER/EXCEPTION : \nUnitNo: U1\nCompany: \nTenantCode: T01" +
                               title("INFO") +
                               "TYPE : API\n"
                               "SEVERITY : LOW\n"
                               "CLASS NAME : ProtectedTestAPIProcedure\n"
                               "METHOD NAME : handleJSONResponse(json:statusCode:)\n"
                               "LINE NO. : #\n"
                               "CAUSE : API Success: ProtectedTest");
  // Each journey line is the time stamp, employee code and user name, tab separated, then the
  // text; a success adds its own line after the generic one.
  const std::string stamp = "2024-Mar-05 14:03:27 +0000\tEMP-17\tjdoe\t";
  EXPECT_EQ(journeyLog(), stamp + "API success result with JSON parsing : 200\n" + stamp +
                              "API Success: Protected Test\n");
}

TEST_F(TraceTest, AFailedCallWritesTheFailureRecordWithTheServersError) {
  server().enqueueAnswer("Test/protected", {404, R"({"ErrorDescription":"No such unit"})"});

  call(kProtectedCall, json{{"UnitNo", "U9"}});

  // Only the tail is compared: the failure record must come last, with the server's
  // ErrorDescription and the status code.
  const std::string log = requestLog(2);
  const std::string failure = title("ERROR") +
                              "TYPE : API\n"
                              "SEVERITY : MEDIUM\n"
                              "CLASS NAME : ProtectedTestAPIProcedure\n"
                              "METHOD NAME : handleJsonErrorResponse(json:statusCode:)\n"
                              "LINE NO. : #\n"
                              "CAUSE : API Failed: ProtectedTest\n"
                              "API ERROR : No such unit\n"
                              "PARAMETER/EXCEPTION : Status Code: 404";
  ASSERT_GE(log.size(), failure.size());
  EXPECT_EQ(log.substr(log.size() - failure.size()), failure);
  const std::string stamp = "2024-Mar-05 14:03:27 +0000\tEMP-17\tjdoe\t";
  EXPECT_EQ(journeyLog(), stamp + "API success result with JSON parsing : 404\n" + stamp +
                              "API Failed: Protected Test with error No such unit\n");
}

std::string scanMode() { return " with Single scan"; }

// Mixes a list-valued and a flag-valued traced key, a heading that adds a dump of the whole body,
// and a cause suffix taken from scanMode.
const ProcedureDescription kWithBlockAndSuffix{
    .className = "BlockTestAPIProcedure",
    .path = "Test/protected",
    .tracedKeys = {"EmployeeCode",
                   {"Barcode", TracedValue::list},
                   {"IsAzureAD", TracedValue::flag}},
    .traceName = "BlockTest",
    .parametersHeading = "BlockTest API Request Parameters:",
    .requestCauseSuffix = scanMode,
};

TEST_F(TraceTest, RequestRecordWithCauseSuffixAndParametersBlock) {
  call(kWithBlockAndSuffix,
       json{{"EmployeeCode", "EMP-17"}, {"Barcode", {"B1", "B2"}}, {"Url", "a/b"}});

  // The list prints in brackets with quoted items, the absent flag prints false, and the block
  // pretty-prints the whole body with sorted keys and the slash escaped, Url included though it is
  // not traced.
  const std::string log = requestLog(2);
  const std::string request = title("INFO") +
                              "TYPE : API\n"
                              "SEVERITY : LOW\n"
                              "CLASS NAME : BlockTestAPIProcedure\n"
                              "METHOD NAME : getDataRequest()\n"
                              "LINE NO. : #\n"
                              "CAUSE : API Called: BlockTest with Single scan\n"
                              "PARAMETER/EXCEPTION : \n"
                              "EmployeeCode: EMP-17\n"
                              "Barcode: [\"B1\", \"B2\"]\n"
                              "IsAzureAD: false\n"
                              "BlockTest API Request Parameters:\n"
                              "{\n"
                              "  \"Barcode\" : [\n"
                              "    \"B1\",\n"
                              "    \"B2\"\n"
                              "  ],\n"
                              "  \"EmployeeCode\" : \"EMP-17\",\n"
                              "  \"Url\" : \"a\\/b\"\n"
                              "}";
  EXPECT_EQ(log.substr(0, request.size()), request);
  // This description has no success line, so only the generic line is journaled.
  EXPECT_EQ(journeyLog(),
            "2024-Mar-05 14:03:27 +0000\tEMP-17\tjdoe\t"
            "API success result with JSON parsing : 200\n")
      << "no journey line of its own";
}

TEST_F(TraceTest, FailureJourneyLineComesBeforeOrAfterTheCallback) {
  // early writes its fixed text without the server's error; late appends the error and is placed
  // last.
  const ProcedureDescription early{
      .className = "EarlyTestAPIProcedure",
      .path = "Test/plain",
      .traceName = "EarlyTest",
      .failureJourney = "API Failed: Early Test",
      .failureJourneyWithError = false,
  };
  const ProcedureDescription late{
      .className = "LateTestAPIProcedure",
      .path = "Test/plain",
      .traceName = "LateTest",
      .failureJourney = "API Failed: Late Test with error ",
      .failureJourneyPlacement = FailureJourneyPlacement::last,
  };
  struct Case {
    const ProcedureDescription* description;
    std::string line;
    bool writtenBeforeTheCallback;
  };
  const std::vector<Case> cases = {
      {&early, "API Failed: Early Test", true},
      {&late, "API Failed: Late Test with error Bad request", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.line);
    server().enqueueAnswer("Test/plain", {400, R"({"ErrorDescription":"Bad request"})"});
    std::vector<std::string> seenByCallback;
    // The callback snapshots the journey as it runs, so if the row's line is already last there,
    // it was written before the callback.
    auto procedure = makeProcedure(*row.description, json::object(),
                                   [&](const json&, int) { seenByCallback = journeyTexts(); });

    ASSERT_TRUE(runToEnd(procedure));

    EXPECT_EQ(journeyTexts().back(), row.line);
    const bool before = !seenByCallback.empty() && seenByCallback.back() == row.line;
    EXPECT_EQ(before, row.writtenBeforeTheCallback);
  }
}

}  // namespace
}  // namespace tests
