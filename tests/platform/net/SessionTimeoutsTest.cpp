#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/net/RequestSession.h"
#include "platform/net/SessionTimeouts.h"

namespace {

using namespace std::chrono_literals;
using platform::net::RequestSession;
using platform::net::SessionTimeouts;

TEST(SessionTimeouts, ResourceTimeOutFollowsTheClassNameInTheIdentifier) {
  struct Case {
    const char* identifier;
    std::chrono::milliseconds resource;
  };
  const Case cases[] = {
      {"Tallowmere.EquipmentByUnitAPIProcedure_1700000000000", 180s},
      {"Tallowmere.QuickAddEquipmentAPIProcedure_1700000000000", 120s},
      {"Tallowmere.AutoSerialNoAPIProcedure_1700000000000", 60s},
      {"Tallowmere.EquipmentByUnitAPIProcedureQuickAddEquipmentAPIProcedure_1", 180s},
      {"Tallowmere.equipmentbyunitapiprocedure_1", 60s},
      {"", 60s},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.identifier);
    const auto timeouts = SessionTimeouts::forIdentifier(testCase.identifier);
    EXPECT_EQ(timeouts.resource, testCase.resource);
    EXPECT_EQ(timeouts.idle, 60s);
    EXPECT_EQ(RequestSession(testCase.identifier).timeouts(), timeouts);
  }
}

TEST(SessionTimeouts, TheTestOverrideWinsUntilCleared) {
  const SessionTimeouts injected{250ms, 100ms};
  SessionTimeouts::overrideForTesting(injected);
  EXPECT_EQ(SessionTimeouts::forIdentifier("Tallowmere.EquipmentByUnitAPIProcedure_1"), injected);
  SessionTimeouts::overrideForTesting(std::nullopt);
  EXPECT_EQ(SessionTimeouts::forIdentifier("Tallowmere.EquipmentByUnitAPIProcedure_1").resource,
            180s);
}

TEST(RequestSession, IdentifierIsTheTypeNameAndTheMillisecondsSince1970) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  using std::chrono::system_clock;
  const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::string identifier =
      RequestSession::makeIdentifier("Tallowmere.AutoSerialNoAPIProcedure");
  const auto after =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + 1;

  const std::string prefix = "Tallowmere.AutoSerialNoAPIProcedure_";
  ASSERT_TRUE(identifier.starts_with(prefix)) << identifier;
  const std::string digits = identifier.substr(prefix.size());
  ASSERT_FALSE(digits.empty());
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << identifier;
  const long long stamp = std::stoll(digits);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
}

}  // namespace
