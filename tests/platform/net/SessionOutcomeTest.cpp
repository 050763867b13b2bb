#include <gtest/gtest.h>

#include "platform/net/SessionOutcome.h"
#include "platform/net/Utf8.h"

namespace {

using nlohmann::json;
using platform::Error;
using platform::net::repairedUtf8;
using platform::net::SessionOutcome;
using platform::net::TransferResult;

// Rows a real HTTP exchange over libcurl can't produce: an unreadable answer and a finished
// transfer without any status.
TEST(SessionOutcome, FinishedWithoutHttpAnswerFailsWithStatusZero) {
  const auto outcome = SessionOutcome::of(TransferResult{}, "Something went wrong.");
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 0);
  EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
  EXPECT_EQ(outcome.error, std::nullopt);
  EXPECT_EQ(outcome.journeyLine,
            "Url Session Error didFinishDownloading: Unable to parse response. nil");
}

TEST(SessionOutcome, UnreadableAnswerSucceedsOnlyFor200And201) {
  for (const int status : {200, 201}) {
    const auto outcome = SessionOutcome::of(TransferResult{status, std::nullopt, std::nullopt}, "");
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.json, json({{"success", true}}));
  }
  const auto refused = SessionOutcome::of(TransferResult{404, std::nullopt, std::nullopt}, "");
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.statusCode, 404);
  EXPECT_EQ(refused.json, std::nullopt);
  EXPECT_TRUE(refused.error);
}

TEST(SessionOutcome, ATransferErrorWinsOverAnyBody) {
  const Error reset{"curl", 56, "Connection reset by peer", {}};
  const auto outcome = SessionOutcome::of(TransferResult{200, "{}", reset}, "");
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 200);
  EXPECT_EQ(outcome.error, reset);
}

TEST(RepairedUtf8, ReplacesEachIllFormedSequence) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"ascii", "Tallowmere", "Tallowmere"},
      {"valid multibyte", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x94\xA7",
       "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x94\xA7"},
      {"stray continuation",
       "a\x80"
       "b",
       "a" + r + "b"},
      {"lone lead at the end", "a\xC3", "a" + r},
      {"truncated three-byte sequence is one replacement",
       "\xE2\x82"
       "x",
       r + "x"},
      {"overlong encoding", "\xC0\xAF", r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"bytes that never start a sequence", "\xFE\xFF", r + r},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(repairedUtf8(testCase.bytes), testCase.text) << testCase.name;
  }
}

}  // namespace
