/*
 * Tests the user-notification center, remote registration and their saved state. The fixture turns
 * the callback APIs into blocking calls through a promise, so a test waits for the answer whatever
 * thread gives it, and request() also notes whether the callback came on the calling thread. A
 * decided permission is kept across later requests, and the last test seeds files of wrong member
 * types under the notification folder and checks they are read as absent and reported on the
 * console.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>

#include "platform/dispatch/MainQueue.h"
#include "platform/notifications/NotificationState.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

namespace {

using namespace platform::notifications;

class NotificationStandInTest : public ::testing::Test {
 protected:
  // Blocks on the promise until the settings callback has set it, then returns the authorization
  // status from those settings.
  AuthorizationStatus status() {
    std::promise<AuthorizationStatus> answer;
    center.getNotificationSettings(
        [&](NotificationSettings settings) { answer.set_value(settings.authorizationStatus); });
    return answer.get_future().get();
  }

  struct Answer {
    bool granted;
    std::optional<NotificationError> error;
    bool onCallerThread;
  };
  // Asks for badge, sound and alert together and blocks until the answer arrives, recording
  // whether it came on the calling thread.
  Answer request() {
    std::promise<Answer> answer;
    const auto caller = std::this_thread::get_id();
    center.requestAuthorization(
        AuthorizationOptions::badge | AuthorizationOptions::sound | AuthorizationOptions::alert,
        [&](bool granted, std::optional<NotificationError> error) {
          answer.set_value({granted, error, std::this_thread::get_id() == caller});
        });
    return answer.get_future().get();
  }

  tests::TempHome home;
  UserNotificationCenter& center = UserNotificationCenter::current();
};

TEST_F(NotificationStandInTest, PermissionRequestDecidesOnceAndIsKept) {
  struct Case {
    const char* name;
    std::optional<bool> answer;  // what the user would answer; nullopt: the default
    bool granted;
    AuthorizationStatus after;
  };
  const std::vector<Case> cases = {
      {"default allows", std::nullopt, true, AuthorizationStatus::authorized},
      {"user denies", false, false, AuthorizationStatus::denied},
      {"user allows", true, true, AuthorizationStatus::authorized},
  };
  // Each case uses a fresh home so the status starts undetermined; with no answer set the default
  // grants, and the callback must come on a thread other than the caller's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tests::TempHome fresh;
    EXPECT_EQ(status(), AuthorizationStatus::notDetermined);
    if (c.answer) center.setAnswerToRequest(*c.answer);
    const auto first = request();
    EXPECT_EQ(first.granted, c.granted);
    EXPECT_FALSE(first.error);
    EXPECT_FALSE(first.onCallerThread);
    EXPECT_EQ(status(), c.after);

    // Decided: a later request doesn't ask again, whatever the answer would be now.
    center.setAnswerToRequest(!c.granted);
    // For "user denies" the answer is now true, yet this request still returns false.
    EXPECT_EQ(request().granted, c.granted);
  }
}

// A forced failure gives granted false with the given description and leaves the status
// undetermined; it affects only the next request, so the following one succeeds.
TEST_F(NotificationStandInTest, FailedRequestDecidesNothing) {
  center.failNextAuthorizationRequestForTesting({"no connection to the notification service"});
  const auto failed = request();
  EXPECT_FALSE(failed.granted);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->description, "no connection to the notification service");
  EXPECT_EQ(status(), AuthorizationStatus::notDetermined);
  EXPECT_FALSE(request().error);
}

// A status already set to provisional counts as granted and is not changed by the request.
TEST_F(NotificationStandInTest, ProvisionalCountsAsGranted) {
  center.setAuthorizationStatus(AuthorizationStatus::provisional);
  EXPECT_TRUE(request().granted);
  EXPECT_EQ(status(), AuthorizationStatus::provisional);
}

// The first add passes no completion handler; the second's runs with no error. Requests read back
// in add order, and a nullopt badge stays absent.
TEST_F(NotificationStandInTest, LocalNoticesAreRecordedInOrder) {
  std::promise<std::optional<NotificationError>> added;
  center.add(
      {"AppNotification", {"Network Changes Detected", "from Wi-Fi To 4G", true, 1}, 1.0, false});
  center.add({"Other", {"Title", "Body", false, std::nullopt}, 5.0, true},
             [&](std::optional<NotificationError> error) { added.set_value(error); });
  EXPECT_FALSE(added.get_future().get());

  const auto recorded = center.recordedRequests();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].identifier, "AppNotification");
  EXPECT_EQ(recorded[0].content.title, "Network Changes Detected");
  EXPECT_EQ(recorded[0].content.body, "from Wi-Fi To 4G");
  EXPECT_TRUE(recorded[0].content.defaultSound);
  EXPECT_EQ(recorded[0].content.badge, 1);
  EXPECT_DOUBLE_EQ(recorded[0].triggerSeconds, 1.0);
  EXPECT_FALSE(recorded[1].content.badge);
  EXPECT_TRUE(recorded[1].repeats);
}

// Registering twice queues two token deliveries; none arrives until drain() runs them on the main
// thread, both carry the same 32-byte token, and its saved form is 64 characters, two per byte.
TEST_F(NotificationStandInTest, RegistrationHandsTheSameTokenOnTheMainQueue) {
  auto& main = platform::dispatch::mainQueue();
  main.resetForTesting();
  auto& remote = RemoteNotifications::shared();
  std::vector<std::vector<std::uint8_t>> tokens;
  bool onMain = false;
  remote.setTokenHandler([&](const std::vector<std::uint8_t>& token) {
    onMain = platform::dispatch::isMainThread();
    tokens.push_back(token);
  });
  EXPECT_FALSE(remote.isRegisteredForRemoteNotifications());
  remote.registerForRemoteNotifications();
  EXPECT_TRUE(tokens.empty()) << "delivered later, never inside the call";
  remote.registerForRemoteNotifications();
  main.drain();
  // Clears the handler so a later delivery cannot call into this test's locals.
  remote.setTokenHandler({});

  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(tokens[0].size(), 32u);
  EXPECT_EQ(tokens[0], tokens[1]);
  EXPECT_TRUE(remote.isRegisteredForRemoteNotifications());
  EXPECT_EQ(NotificationState::read()["deviceToken"].get<std::string>().size(), 64u);
}

// Apart from title and an unknown member, every seeded member has the wrong JSON type and reads as
// absent: the status is undetermined, the default answer grants, registration is off, and the
// request has an empty identifier, no badge and a zero trigger.
TEST_F(NotificationStandInTest, MembersOfTheWrongTypeReadAsAbsentAndAreSaid) {
  std::filesystem::create_directories(NotificationState::folder());
  std::ofstream(NotificationState::folder() / "state.json")
      << R"({"authorizationStatus": 3, "answerToRequest": false, "deviceToken": [1],)"
      << R"( "registered": "yes", "somethingElse": 1})";
  std::ofstream(NotificationState::folder() / "requests.jsonl")
      << R"({"identifier": 7, "title": "T", "body": null, "sound": "loud", "badge": "2",)"
      << R"( "triggerSeconds": "soon", "repeats": 1})"
      << "\n";
  // Capture starts before status() triggers the first read, so warnings from loading the files are
  // caught.
  tests::ConsoleCapture console;

  EXPECT_EQ(status(), AuthorizationStatus::notDetermined);
  EXPECT_TRUE(request().granted) << "the default answer";
  EXPECT_FALSE(RemoteNotifications::shared().isRegisteredForRemoteNotifications());
  const auto recorded = center.recordedRequests();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].identifier, "");
  EXPECT_EQ(recorded[0].content.title, "T");
  EXPECT_FALSE(recorded[0].content.badge);
  EXPECT_DOUBLE_EQ(recorded[0].triggerSeconds, 0.0);

  const auto lines = console.lines();
  const auto said = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  };
  EXPECT_TRUE(said("state.json: \"registered\" is not true or false; read as absent"));
  EXPECT_TRUE(said("requests.jsonl: \"badge\" is not a whole number; read as absent"));
  EXPECT_EQ(NotificationState::read()["somethingElse"], 1) << "members of no known kind stay";
}

}  // namespace
