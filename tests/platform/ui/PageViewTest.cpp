/*
 * Checks that a page view controller pages through its data source by swipes and shows a page
 * indicator. Each page logs its appearances by index. The data source builds a new page for each
 * index in range and returns null past either end, which stops paging. A container controller
 * embeds the page view as a child and sets the first page in viewDidLoad. The appearance rules
 * keyed by that container's class name style the indicator dots.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using Log = std::shared_ptr<std::vector<std::string>>;

// A page that logs "appear N" and "disappear N" into the shared log, N being its index.
class IntroPage : public UIViewController {
 public:
  IntroPage(int index, Log log) : pageIndex(index), log_(std::move(log)) {}
  std::string_view className() const override { return "Tallowmere.PageContentController"; }
  void viewDidAppear(bool) override { log_->push_back("appear " + std::to_string(pageIndex)); }
  void viewDidDisappear(bool) override {
    log_->push_back("disappear " + std::to_string(pageIndex));
  }

  int pageIndex;

 private:
  Log log_;
};

// Pages from a list of texts; nothing before the first or after the last.
class IntroPages : public UIPageViewControllerDataSource {
 public:
  IntroPages(int count, Log log) : count_(count), log_(std::move(log)) {}

  // Returns null for an index outside [0, count), which the page view reads as no further page.
  // Each call makes a new controller.
  std::shared_ptr<IntroPage> page(int index) {
    if (index < 0 || index >= count_) return nullptr;
    return std::make_shared<IntroPage>(index, log_);
  }
  std::shared_ptr<UIViewController> viewControllerBefore(UIPageViewController&,
                                                         UIViewController& current) override {
    // Assumes the page view passes back only pages this source made.
    return page(static_cast<IntroPage&>(current).pageIndex - 1);
  }
  std::shared_ptr<UIViewController> viewControllerAfter(UIPageViewController&,
                                                        UIViewController& current) override {
    return page(static_cast<IntroPage&>(current).pageIndex + 1);
  }
  // With a data source supplying a count the dots show. The second test checks that without one
  // they stay hidden.
  int presentationCount(UIPageViewController&) override { return count_; }

 private:
  int count_;
  Log log_;
};

// The tutorial: the page view controller embedded as a child.
class Tutorial : public UIViewController {
 public:
  explicit Tutorial(std::shared_ptr<IntroPages> source) : source_(std::move(source)) {}
  std::string_view className() const override { return "Tallowmere.TutorialScreenViewController"; }
  // Embeds the page view in the usual child order: addChild, then add its view, then didMove. The
  // data source and first page are set after that.
  void viewDidLoad() override {
    pages = std::make_shared<UIPageViewController>();
    addChild(pages);
    view()->addSubview(pages->view());
    pages->didMove(this);
    pages->setDataSource(source_);
    pages->setViewControllers({source_->page(0)},
                              UIPageViewController::NavigationDirection::forward, false);
  }

  std::shared_ptr<UIPageViewController> pages;

 private:
  std::shared_ptr<IntroPages> source_;
};

class PageViewTest : public ::testing::Test {
 protected:
  testing::UITestEnvironment environment_;
  Log log_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(PageViewTest, SwipesPageThroughTheDataSourceUntilItHasNoMore) {
  // These rules apply to page controls inside Tutorial, whose className returns the same string.
  // They are set before the tutorial is shown.
  auto& look = UIPageControl::appearanceWhenContainedIn("Tallowmere.TutorialScreenViewController");
  look.pageIndicatorTintColor = UIColor(212 / 255.0, 210 / 255.0, 212 / 255.0);
  look.currentPageIndicatorTintColor = UIColor(70 / 255.0, 125 / 255.0, 171 / 255.0);
  look.backgroundColor = UIColor::clear();
  auto tutorial = std::make_shared<Tutorial>(std::make_shared<IntroPages>(3, log_));
  auto window = testing::showInWindow(tutorial);
  auto pages = tutorial->pages;
  const auto& dots = pages->pageControl();
  EXPECT_THAT(*log_, ElementsAre("appear 0"));
  EXPECT_FALSE(dots->isHidden());
  EXPECT_EQ(dots->numberOfPages(), 3);
  EXPECT_EQ(dots->pageIndicatorTintColor(), look.pageIndicatorTintColor);
  EXPECT_EQ(dots->currentPageIndicatorTintColor(), look.currentPageIndicatorTintColor);
  EXPECT_EQ(dots->backgroundColor(), UIColor::clear());

  EXPECT_FALSE(testing::swipePage(pages, false)) << "no page before the first";
  // Held weakly to check that the first page is released once it has been swiped away.
  std::weak_ptr<UIViewController> first = pages->viewControllers().front();
  ASSERT_TRUE(testing::swipePage(pages));
  ASSERT_TRUE(testing::swipePage(pages));
  EXPECT_FALSE(testing::swipePage(pages)) << "no page after the last";
  EXPECT_THAT(*log_, ElementsAre("appear 0", "disappear 0", "appear 1", "disappear 1", "appear 2"));
  EXPECT_EQ(dots->currentPage(), 2);
  // Only the current page remains a child.
  EXPECT_EQ(pages->children().size(), 1u);
  EXPECT_FALSE(first.lock()) << "a page that left is let go";
  EXPECT_EQ(static_cast<IntroPage&>(*pages->viewControllers().front()).pageIndex, 2);
}

TEST_F(PageViewTest, OffScreenPagesDoNotSwipeAndNoCountMeansNoIndicator) {
  auto source = std::make_shared<IntroPages>(2, log_);
  auto pages = std::make_shared<UIPageViewController>();
  // Set with no data source and no window, so there is no count and nothing is on screen.
  pages->setViewControllers({source->page(0)}, UIPageViewController::NavigationDirection::forward,
                            false);
  EXPECT_TRUE(pages->pageControl()->isHidden());
  pages->setDataSource(source);
  EXPECT_FALSE(testing::swipePage(pages)) << "not on screen";
  EXPECT_TRUE(log_->empty());
}

}  // namespace
}  // namespace platform::ui
