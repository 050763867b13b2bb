/*
 * Tests the notification center: which observers a post reaches by name and sender, that delivery
 * runs synchronously on the posting thread with its user info, what happens when observers are
 * removed or added during a delivery, removal by owner, and concurrent adding, removing and
 * posting. senderA and senderB serve only through their distinct addresses, which act as sender
 * identities.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/foundation/NotificationCenter.h"

namespace {

using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;

// Only the addresses matter; the values are never read.
int senderA = 1;
int senderB = 2;

struct PostCase {
  std::string name;
  std::string posted;
  const void* sender;
  std::vector<std::string> expected;
};

class NotificationFiltering : public ::testing::TestWithParam<PostCase> {};

// Four observers: name only, name plus senderA, another name, and an empty name that the table
// shows matches every post. One with a sender hears only that sender, one without hears any; the
// expected lists also fix delivery in registration order.
TEST_P(NotificationFiltering, DeliversByNameAndSender) {
  NotificationCenter center;
  std::vector<std::string> calls;
  auto record = [&](std::string who) {
    return [&calls, who](const Notification&) { calls.push_back(who); };
  };
  center.addObserver("Changed", record("any sender"));
  center.addObserver("Changed", record("sender A"), &senderA);
  center.addObserver("Other", record("other name"));
  center.addObserver("", record("every name"));

  center.post(GetParam().posted, GetParam().sender);
  EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotificationFiltering,
    ::testing::Values(
        PostCase{"NoSender", "Changed", nullptr, {"any sender", "every name"}},
        PostCase{"MatchingSender", "Changed", &senderA, {"any sender", "sender A", "every name"}},
        PostCase{"OtherSender", "Changed", &senderB, {"any sender", "every name"}},
        PostCase{"OtherName", "Other", &senderA, {"other name", "every name"}},
        PostCase{"UnobservedName", "Nobody", nullptr, {"every name"}}),
    [](const auto& info) { return info.param.name; });

TEST(NotificationCenterTest, DeliversSynchronouslyOnPostingThreadWithUserInfo) {
  NotificationCenter center;
  std::optional<Notification> received;
  std::thread::id thread;
  center.addObserver("Saved", [&](const Notification& n) {
    received = n;
    thread = std::this_thread::get_id();
  });
  // Posting from another thread shows the observer runs on the poster's thread; the checks inside
  // compare against that thread's own id.
  std::thread poster([&] {
    center.post("Saved", &senderA, {{"count", 3}});
    EXPECT_TRUE(received.has_value());  // delivered before post returns
    EXPECT_EQ(thread, std::this_thread::get_id());
  });
  poster.join();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->name, "Saved");
  EXPECT_EQ(received->sender, &senderA);
  EXPECT_EQ(received->userInfo["count"], 3);
}

// Inside the first observer, removing itself and the not-yet-called second keeps the second from
// running in this post, and an observer added during delivery is first called by the next post.
// second is assigned after the lambda is made, which works because the lambda reads it by
// reference only when a post runs.
TEST(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalled) {
  NotificationCenter center;
  std::vector<std::string> calls;
  ObserverToken second;
  ObserverToken self = center.addObserver("N", [&](const Notification&) {
    calls.push_back("first");
    center.removeObserver(self);
    center.removeObserver(second);
    center.addObserver("N", [&](const Notification&) { calls.push_back("added late"); });
  });
  second = center.addObserver("N", [&](const Notification&) { calls.push_back("second"); });

  center.post("N");
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  center.post("N");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added late"}));
}

// The fourth argument names an owner; removeObservers(&screen) drops both of screen's
// registrations across names, leaving only other's, which adds 10.
TEST(NotificationCenterTest, RemoveObserversDropsEveryRegistrationOfOwner) {
  NotificationCenter center;
  int screen = 1;
  int other = 2;
  int calls = 0;
  center.addObserver(
      "Background", [&](const Notification&) { calls += 1; }, nullptr, &screen);
  center.addObserver(
      "Foreground", [&](const Notification&) { calls += 1; }, nullptr, &screen);
  center.addObserver(
      "Background", [&](const Notification&) { calls += 10; }, nullptr, &other);

  center.removeObservers(&screen);
  center.post("Background");
  center.post("Foreground");
  EXPECT_EQ(calls, 10);
}

// One thread keeps adding and removing a no-op observer while four threads post 2000 times each;
// the steady observer must be called exactly 8000 times, with no delivery lost or doubled.
TEST(NotificationCenterTest, ConcurrentAddRemoveAndPostAreSafe) {
  NotificationCenter center;
  std::atomic<int> steady{0};
  center.addObserver("Tick", [&](const Notification&) { steady += 1; });
  constexpr int kPosts = 2000;
  std::atomic<bool> done{false};
  std::thread churn([&] {
    while (!done) {
      auto token = center.addObserver("Tick", [](const Notification&) {});
      center.removeObserver(token);
    }
  });
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < kPosts; ++i) center.post("Tick");
    });
  for (auto& poster : posters) poster.join();
  done = true;
  churn.join();
  EXPECT_EQ(steady, 4 * kPosts);
}

}  // namespace
