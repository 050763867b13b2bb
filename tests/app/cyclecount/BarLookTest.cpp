/*
 * Walks from the cycle count screen to each screen it leads to, and uses the shared unseenOnBar
 * helper to check that nothing meant for the navigation bar goes unseen on it before the move,
 * during it and after it settles.
 */
#include <gmock/gmock.h>

#include <functional>

#include "app/ui/BorderedButton.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/cyclecount/CycleCountFixture.h"
#include "tests/support/BarContrast.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using ::testing::IsEmpty;

// The cycle count wears the black bar over its camera; every screen it leads to shows its own.
class BarLookTest : public CycleCountTest {
 protected:
  std::vector<std::string> unseen() {
    window->layoutIfNeeded();
    // Layout is forced first so the helper judges the bar as it is drawn now; its output path sits
    // in the test's home directory.
    return unseenOnBar(*window, *navigation->navigationBar(), home.path() / "bar.png");
  }
};

TEST_F(BarLookTest, EveryScreenTheCycleCountLeadsToShowsItsTitleAndIconsOnItsBar) {
  struct Walk {
    const char* to;
    std::function<void()> go;
  } walks[] = {
      {"the single-match screen", [this] { typeSerial(kOneMatchSerial); }},
      {"the picker of units sharing a serial", [this] { typeSerial(kSharedSerial); }},
      {"the summary of a multiple scan",
       [this] {
         switchToMultipleScan();
         showCode(kOneMatchSerial);
         ASSERT_TRUE(waitFor([this] { return !requestsTo(kLookUpPath).empty(); }));
         settle();
         ASSERT_TRUE(uitest::tap(screen->btnFinishScan.get()));
       }},
      {"home", [this] { screen->goBack(); }},
  };
  // Each walk starts from a freshly opened cycle count and ends by popping back to the first
  // dashboard screen and emptying the multiscan data, so one walk's rows cannot reach the next.
  for (const auto& walk : walks) {
    openCycleCount();
    EXPECT_THAT(unseen(), IsEmpty()) << "the cycle count";
    walk.go();
    uitest::drain();
    EXPECT_THAT(unseen(), IsEmpty()) << "on the way to " << walk.to;
    settle();
    // The top screen must have changed, or the last check would only look at the cycle count
    // again.
    EXPECT_NE(top(), screen) << walk.to;
    EXPECT_THAT(unseen(), IsEmpty()) << walk.to;
    navigation->popToViewController(*first, false);
    manager.multiscanDataArray.set({});
    settle();
  }
}

}  // namespace
}  // namespace tests
