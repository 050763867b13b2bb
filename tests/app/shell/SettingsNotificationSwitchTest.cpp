/*
 * Checks that the settings screen's notification switch reads on only when the stored notification
 * state is both authorized and registered. Each case writes that state and opens a new settings
 * screen. It then waits for pending notification-centre completions and drains the main queue, so
 * the switch shows the answer before it is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ui/LabelSwitch.h"
#include "platform/notifications/NotificationState.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/shell/SettingsFixture.h"

namespace tests {
namespace {

namespace notifications = platform::notifications;
using tallowmere::LabelSwitchState;

class SettingsNotificationSwitchTest : public SettingsTest {
 protected:
  SettingsNotificationSwitchTest() { storeSignedInUser(1001, "jmorgan", std::nullopt); }
};

// The app registers with the push service at launch once permission is given; the switch shows
// that registration.
TEST_F(SettingsNotificationSwitchTest, TheSwitchOpensOnExactlyWhenAuthorizedAndRegistered) {
  const struct {
    const char* name;
    const char* status;  // as the state file names it
    bool registered;
    bool on;
  } cases[] = {
      {"authorized and registered", "authorized", true, true},
      {"authorized, not registered", "authorized", false, false},
      {"denied, registered before", "denied", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only these two fields are written; the rest of the stored state is kept as it is.
    notifications::NotificationState::update([&](nlohmann::json& state) {
      state["authorizationStatus"] = c.status;
      state["registered"] = c.registered;
    });
    ASSERT_TRUE(openSettings(false));
    notifications::UserNotificationCenter::current().waitForCompletionsForTesting();
    platform::ui::testing::drain();
    // The switch counts as on when its state is R.
    EXPECT_EQ(settings->switchNotification->curState() == LabelSwitchState::R, c.on);
  }
}

}  // namespace
}  // namespace tests
