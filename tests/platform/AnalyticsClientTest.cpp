/*
 * Tests the shared analytics client. It hands each logged event to a test observer and, when
 * collection is on, keeps the event in memory and as a JSON line in events.jsonl under the
 * temporary home's Analytics folder. The client is a process-wide singleton, so SetUp and TearDown
 * turn collection back on and swap the observer, keeping one case's settings from reaching the
 * next.
 */
#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "tests/support/TempHome.h"

namespace {

using platform::analytics::AnalyticsClient;
using platform::analytics::AnalyticsEvent;

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client.setAnalyticsCollectionEnabled(true);
    client.setObserverForTesting([this](const AnalyticsEvent& event) { seen.push_back(event); });
  }
  void TearDown() override {
    // Clearing the observer stops the shared client from calling into this fixture's vector after
    // the fixture is destroyed.
    client.setObserverForTesting({});
    client.setAnalyticsCollectionEnabled(true);
  }

  tests::TempHome home;
  AnalyticsClient& client = AnalyticsClient::shared();
  std::vector<AnalyticsEvent> seen;
};

TEST_F(AnalyticsClientTest, CollectedEventsAreKeptAsJsonLinesWithTheirParameters) {
  const nlohmann::json parameters = {{"screen_name", "Home"}, {"count", 3}, {"flag", true}};
  client.logEvent("HomeView", parameters);
  client.logEvent("screen_view", {{"screen_name", "Home"}});

  const auto events = client.collectedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "HomeView");
  EXPECT_EQ(events[0].parameters, parameters);
  EXPECT_EQ(events[1].name, "screen_view");
  const auto file = platform::readWholeFile(home.path() / "Analytics" / "events.jsonl");
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("\"name\":\"HomeView\""), std::string::npos);
}

// With collection off, the observer still receives the event, so seen holds 1, but nothing is
// collected. After collection is turned back on, only the new event is collected, giving a count
// of 1.
TEST_F(AnalyticsClientTest, WithCollectionOffEventsReachTheClientButNoneIsCollected) {
  client.setAnalyticsCollectionEnabled(false);
  client.logEvent("HomeView", nlohmann::json::object());
  EXPECT_FALSE(client.isCollectionEnabled());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(client.collectedEvents().empty());

  client.setAnalyticsCollectionEnabled(true);
  client.logEvent("HomeView", nlohmann::json::object());
  EXPECT_EQ(client.collectedEvents().size(), 1u);
}

}  // namespace
