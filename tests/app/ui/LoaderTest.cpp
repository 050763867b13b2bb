/*
 * Tests two things: the loader overlay that showLoader adds to or removes from a screen, and the
 * table background that setBackgroundState sets for the loading, no-data and none states. The
 * loader fixture counts overlays by loaderViewTag and checks whether both the screen view and the
 * navigation bar take touches, because showing a loader closes both. The table fixture adds a
 * 375-wide table of a chosen height and reads the first subview of its background view. Background
 * changes appear only after the main queue is drained.
 */
#include "app/core/AppManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/TableBackgroundState.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UITableView.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

class LoaderTest : public UiTest {
 protected:
  // Only direct subviews with the loader tag are counted, so each stacked show appears as its own
  // overlay.
  static std::size_t overlaysOn(const ui::UIView& view) {
    std::size_t count = 0;
    for (const auto& subview : view.subviews()) count += subview->tag() == loaderViewTag;
    return count;
  }
  bool screenTakesTouches() const {
    return screen->view()->isUserInteractionEnabled() &&
           navigation->navigationBar()->isUserInteractionEnabled();
  }
};

TEST_F(LoaderTest, BlocksTheScreenWithASpinnerBox) {
  const auto spinner = showLoader(*screen, true);
  ASSERT_TRUE(spinner);
  EXPECT_EQ(overlaysOn(*screen->view()), 1u);
  EXPECT_FALSE(screenTakesTouches());
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->style(), ui::UIActivityIndicatorView::Style::whiteLarge);
  // The 40 x 40 spinner sits at (20, 20) in the 80 x 80 box, since (80 − 40) / 2 = 20.
  EXPECT_EQ(spinner->frame(), ui::CGRect(20, 20, 40, 40)) << "in the middle of its box";
  const auto box = spinner->superview();
  EXPECT_EQ(box->frame().size, (ui::CGSize{80, 80}));
  EXPECT_EQ(box->backgroundColor(), ui::UIColor(68 / 255.0, 68 / 255.0, 68 / 255.0));
  EXPECT_DOUBLE_EQ(box->alpha(), 0.7);
  EXPECT_EQ(box->layer()->cornerRadius(), 15);
  EXPECT_TRUE(box->clipsToBounds());
  const auto overlay = box->superview();
  EXPECT_EQ(overlay->tag(), loaderViewTag);
  EXPECT_FALSE(overlay->isUserInteractionEnabled());
  EXPECT_EQ(screen->view()->subviews().back(), overlay) << "on top";

  const auto tapped = uitest::tap(navigation->navigationBar());
  // Touches on the bar do not get through while the loader shows.
  EXPECT_FALSE(tapped.reached) << "the bar is closed too";
}

TEST_F(LoaderTest, OneHideEndsEveryShow) {
  // Two shows stack two overlays; one hide removes both and returns null instead of a spinner.
  showLoader(*screen, true);
  showLoader(*screen, true);
  EXPECT_EQ(overlaysOn(*screen->view()), 2u);
  EXPECT_FALSE(showLoader(*screen, false));
  EXPECT_EQ(overlaysOn(*screen->view()), 0u);
  EXPECT_TRUE(screenTakesTouches());
}

TEST_F(LoaderTest, HideWithoutALoaderOpensTheScreen) {
  // With no overlay present, a hide still re-enables the screen and bar that were closed by hand.
  screen->view()->setUserInteractionEnabled(false);
  navigation->navigationBar()->setUserInteractionEnabled(false);
  showLoader(*screen, false);
  EXPECT_TRUE(screenTakesTouches());
}

TEST_F(LoaderTest, HidingElsewhereClearsTheContainersLoader) {
  // The container is the app window's root. A hide from an unrelated controller removes the loader
  // under the container and re-enables the container view, but the embedded screen stays disabled.
  const auto container = ContainerViewController::instantiate();
  window->setRootViewController(container);
  AppManager::shared().window.set(window);
  uitest::drain();
  auto embedded = std::make_shared<ui::UIViewController>();
  container->view()->addSubview(embedded->view());
  container->addChild(embedded);
  embedded->didMove(container.get());
  showLoader(*embedded, true);
  container->view()->setUserInteractionEnabled(false);

  auto elsewhere = std::make_shared<ui::UIViewController>();
  showLoader(*elsewhere, false);
  EXPECT_FALSE(container->view()->viewWithTag(loaderViewTag));
  EXPECT_TRUE(container->view()->isUserInteractionEnabled());
  EXPECT_FALSE(embedded->view()->isUserInteractionEnabled())
      << "the showing screen stays closed until it hides itself";
}

class TableBackgroundTest : public UiTest {
 protected:
  std::shared_ptr<ui::UITableView> tableOfHeight(double height) {
    // Each call adds another table to the same screen view, so the loop cases pile up tables
    // there.
    auto table = std::make_shared<ui::UITableView>(ui::CGRect(0, 0, 375, height));
    screen->view()->addSubview(table);
    return table;
  }
  static std::shared_ptr<ui::UILabel> label(const ui::UITableView& table) {
    return std::dynamic_pointer_cast<ui::UILabel>(table.backgroundView()->subviews().front());
  }
};

TEST_F(TableBackgroundTest, NoDataLabelSitsAboveTheMiddle) {
  struct Case {
    double height;
    double labelTop;
  };
  // Both cases fit a label top of height/2 − 120: 100 − 120 = −20 and 300 − 120 = 180. So on a
  // 200-high table the 40-high label starts above the top edge.
  for (const auto& c : {Case{200, -20}, Case{600, 180}}) {
    SCOPED_TRACE(c.height);
    const auto table = tableOfHeight(c.height);
    setBackgroundState(table, TableBackgroundState::noData);
    EXPECT_FALSE(table->backgroundView()) << "on a later main-queue turn";
    uitest::drain();
    ASSERT_TRUE(table->backgroundView());
    EXPECT_EQ(table->backgroundView()->frame(), table->bounds());
    const auto text = label(*table);
    EXPECT_EQ(text->frame(), ui::CGRect(0, c.labelTop, 375, 40));
    EXPECT_EQ(text->text(), "No data available");
    EXPECT_EQ(text->textAlignment(), ui::NSTextAlignment::center);
    EXPECT_EQ(text->textColor(), ui::UIColor(90 / 255.0, 90 / 255.0, 90 / 255.0));
    EXPECT_EQ(text->font().fontName(), "Helvetica");
  }
}

TEST_F(TableBackgroundTest, SpinnerWhileLoadingThenNothing) {
  // The stored NoDataAvailable text replaces the default label text, as the last check shows.
  storeText("NoDataAvailable", "Keine Daten");
  const auto table = tableOfHeight(500);
  setBackgroundState(table, TableBackgroundState::loading);
  uitest::drain();
  const auto spinner = std::dynamic_pointer_cast<ui::UIActivityIndicatorView>(
      table->backgroundView()->subviews().front());
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->style(), ui::UIActivityIndicatorView::Style::gray);
  // The spinner is centred horizontally (375 / 2 = 187.5), but its y of 150 on a 500-high table is
  // above the middle.
  EXPECT_EQ(spinner->center(), (ui::CGPoint{187.5, 150}));

  // The none state removes the background view entirely rather than leaving an empty one.
  setBackgroundState(table, TableBackgroundState::none);
  uitest::drain();
  EXPECT_FALSE(table->backgroundView());

  setBackgroundState(table, TableBackgroundState::noData);
  uitest::drain();
  EXPECT_EQ(label(*table)->text(), "Keine Daten");
}

}  // namespace
}  // namespace tests
