/*
 * Tests the message banners that showErrorMessage and showSuccessMessage lay over a screen, using
 * uitest::advance to move the UI environment's clock. The fixture finds banners by their two class
 * names and reads the navigation bar layer's zPosition, which is -1 while a banner shows. Each
 * test drains the main queue after showing a banner, then advances time to check how long it
 * stays, that its completion runs once, and that the bar returns to 0.
 */
#include "app/ui/MessageBannerView.h"
#include "app/ui/Presenters.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

class BannersTest : public UiTest {
 protected:
  double barDepth() { return navigation->navigationBar()->layer()->zPosition(); }
  // Success views are collected before error views, so when both kinds show, back() is the error
  // banner.
  std::vector<std::shared_ptr<MessageBannerView>> banners() {
    std::vector<std::shared_ptr<MessageBannerView>> found;
    for (const auto& kind : {"SuccessMessageView", "ErrorMessageView"}) {
      for (const auto& view : uitest::findAllByClass(kind)) {
        found.push_back(std::dynamic_pointer_cast<MessageBannerView>(view));
      }
    }
    return found;
  }
  int completions = 0;
};

TEST_F(BannersTest, CoversTheScreenForTwoSecondsWithTheBarBehind) {
  showErrorMessage(screen, "Unit not found", [this] { ++completions; });
  uitest::drain();
  ASSERT_EQ(banners().size(), 1u);
  const auto banner = banners().front();
  EXPECT_EQ(banner->className(), "ErrorMessageView");
  EXPECT_EQ(banner->labelMessageText->text(), "Unit not found");
  EXPECT_EQ(banner->topMarginLayoutConstraint->constant(), 0);
  EXPECT_EQ(banner->mainMessageView->frame().minY(), 0);
  EXPECT_EQ(barDepth(), -1);
  // {187, 300} lies inside the full-screen banner, so the hit view must be one of its descendants.
  EXPECT_TRUE(uitest::tapAt({187, 300})->isDescendant(*banner)) << "taps reach the banner";

  // At 1.9 s the banner is still up; the next 0.1 s reaches the 2-second mark, which removes it
  // and runs the completion.
  uitest::advance(1.9);
  EXPECT_EQ(banners().size(), 1u);
  EXPECT_EQ(completions, 0);
  uitest::advance(0.1);
  EXPECT_TRUE(banners().empty());
  EXPECT_EQ(barDepth(), 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(BannersTest, ASecondBannerOutlastsTheFirst) {
  showSuccessMessage(screen, "Saved", [this] { ++completions; });
  uitest::drain();
  uitest::advance(1);
  showErrorMessage(screen, "Sync failed", [this] { ++completions; });
  uitest::drain();
  ASSERT_EQ(banners().size(), 2u);
  EXPECT_EQ(screen->view()->subviews().back(), banners().back()) << "the second lies on top";

  // At t = 2 the success banner ends and the bar depth is back to 0, even though the error banner
  // shown at t = 1 stays until t = 3.
  uitest::advance(1);
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_EQ(banners().front()->className(), "ErrorMessageView");
  EXPECT_EQ(barDepth(), 0) << "back at 0 while the second still shows";
  uitest::advance(1);
  EXPECT_TRUE(banners().empty());
  EXPECT_EQ(completions, 2);
}

TEST_F(BannersTest, WithoutANavigationControllerOrMessage) {
  auto plain = std::make_shared<ui::UIViewController>();
  window->setRootViewController(plain);
  uitest::drain();
  // With no navigation controller and a nullopt message, the banner still shows with empty text
  // and times out after 2 s.
  showSuccessMessage(plain, std::nullopt, [this] { ++completions; });
  uitest::drain();
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_EQ(banners().front()->labelMessageText->text(), "") << "empty, not a placeholder";
  uitest::advance(2);
  EXPECT_TRUE(banners().empty());
  EXPECT_EQ(completions, 1);
}

TEST_F(BannersTest, MessageFontFollowsTheScreenWidth) {
  ui::DeviceProfile narrow;
  narrow.screenSize = {320, 568};
  ui::DeviceProfile::setCurrent(narrow);
  Utils::resetForTesting();
  showSuccessMessage(screen, "Saved");
  uitest::drain();
  ASSERT_EQ(banners().size(), 1u);
  // A width of 320 scales the 16-point size by 320/375, about 13.65 points; the banner frame
  // matches the 320 x 568 screen.
  EXPECT_DOUBLE_EQ(banners().front()->labelMessageText->font().pointSize(), 320.0 * 16 / 375);
  EXPECT_EQ(banners().front()->labelMessageText->font().fontName(), "Helvetica");
  EXPECT_EQ(banners().front()->frame(), ui::CGRect(0, 0, 320, 568));
}

}  // namespace
}  // namespace tests
