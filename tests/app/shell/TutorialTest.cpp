/*
 * Checks the introduction pages and the tutorial's two buttons on the home fixture. The interactor
 * test fills `introductions` and the image cache directly, then walks the pages through
 * `viewController`, `viewControllerBefore` and `viewControllerAfter`. The button tests show the
 * real tutorial screen in an app window, tap SKIP or DON'T SHOW AGAIN, and check that home is
 * reached and what is left in the defaults.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/shell/ContainerViewController.h"
#include "app/shell/PageContentController.h"
#include "app/shell/TutorialScreenViewController.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/AppWindow.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::IntroScreensDetails;
using tallowmere::TutorialScreenViewInteractor;

// Builds one introduction entry with only its sort order and text set, so each test can list pages
// in a line.
IntroScreensDetails::IntroductionInfo intro(std::int64_t sortOrder, const std::string& text) {
  IntroScreensDetails::IntroductionInfo info;
  info.sortOrder = sortOrder;
  info.introText = text;
  return info;
}

using TutorialTest = tests::HomeTest;

// Two entries share sort order 2, so the cached picture stored under key 2 should reach both of
// them, while sort order 1 gets an image with no name.
TEST_F(TutorialTest, PagesHaveNeighboursOnlyInsideTheList) {
  TutorialScreenViewInteractor interactor;
  ui::UIPageViewController pages;
  interactor.introductions = {intro(1, "one"), intro(2, "two"), intro(2, "three")};
  auto picture = ui::UIImage::named("intro_two");
  interactor.introScreensImageCache[2] = picture;
  auto first = interactor.viewController(0);
  ASSERT_TRUE(first);
  // The first page has no page before it, and index 3 of a three-entry list gives nothing, so the
  // list's ends bound the paging in both directions.
  EXPECT_FALSE(interactor.viewControllerBefore(pages, *first));
  EXPECT_TRUE(first->image && first->image->name().empty());
  auto second = std::dynamic_pointer_cast<tallowmere::PageContentController>(
      interactor.viewControllerAfter(pages, *first));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->image, picture);
  auto last = interactor.viewController(2);
  EXPECT_EQ(last->image, picture);
  EXPECT_FALSE(interactor.viewControllerAfter(pages, *last));
  EXPECT_FALSE(interactor.viewController(3));
  // The page count follows the list length of 3, and the first dot is at index 0.
  EXPECT_EQ(interactor.presentationCount(pages), 3);
  EXPECT_EQ(interactor.presentationIndex(pages), 0);
  // The labels exist only after the view loads, so it is loaded before their text is read.
  last->loadViewIfNeeded();
  EXPECT_EQ(last->introTitleLbl->text(), "Introduction");
  EXPECT_EQ(last->introTextLbl->text(), "three");
}

TEST_F(TutorialTest, SkipGoesHomeAndStoresNothing) {
  auto tutorial = tallowmere::TutorialScreenViewController::instantiate();
  window = tests::showInAppWindow(tutorial);
  ASSERT_TRUE(uitest::tap(uitest::findByText("SKIP")));
  settle();
  EXPECT_TRUE(showsHome());
  // Skipping writes nothing, so the tutorial setting stays absent rather than being set to any
  // value.
  EXPECT_FALSE(defaults.contains("showIntroScreen"));
  EXPECT_THAT(tests::journeyTexts(), ::testing::Contains("Skip Tutorial Selected"));
}

TEST_F(TutorialTest, DontShowAgainTellsTheServerThenGoesHome) {
  // The same flow runs online and offline: home is reached either way, but "0" is stored only when
  // the server could be told.
  for (bool online : {true, false}) {
    configureService();
    // An old token: the server asks for a new one, which the stored password gets.
    storeSignedInUser(1001, "jmorgan", tests::DemoDevServer::demoPassword("jmorgan"));
    defaults.remove("showIntroScreen");
    setOnline(online);
    auto tutorial = tallowmere::TutorialScreenViewController::instantiate();
    window = tests::showInAppWindow(tutorial);
    ASSERT_TRUE(uitest::tap(uitest::findByText("DON'T SHOW AGAIN")));
    ASSERT_TRUE(waitFor([this] { return showsHome(); })) << online;
    settle();
    EXPECT_EQ(defaults.string("showIntroScreen"),
              online ? std::optional<std::string>("0") : std::nullopt);
    EXPECT_FALSE(uitest::findByTag(789456123));
  }
}

}  // namespace
