/*
 * Checks the app's view, controller, layer and formatting helpers, each test on its own. Every
 * test builds its own views or alerts on the UiTest fixture's screen and navigation controller.
 * Tests that change global state, such as the device profile, application or time zone, set it
 * inside the test.
 */
#include "app/ui/FoundationExtensions.h"
#include "app/ui/ScreenExtensions.h"
#include "app/ui/ViewExtensions.h"
#include "platform/foundation/Bundle.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITabBarController.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

class ExtensionsTest : public UiTest {};

TEST_F(ExtensionsTest, TopViewController) {
  // A null input gives null; a navigation controller gives its visible screen, and a controller
  // presented over it takes precedence.
  EXPECT_FALSE(topViewController(nullptr));
  EXPECT_EQ(topViewController(navigation), screen);

  auto alert =
      std::make_shared<ui::UIAlertController>("T", "M", ui::UIAlertController::Style::alert);
  screen->present(alert, false);
  uitest::drain();
  EXPECT_EQ(topViewController(navigation), alert);

  auto tabs = std::make_shared<ui::UITabBarController>();
  EXPECT_EQ(topViewController(tabs), tabs) << "no selection, nothing presented";
  auto first = std::make_shared<ui::UIViewController>();
  tabs->setViewControllers({first});
  // Once the tab controller has controllers, the selected first one is returned instead of the tab
  // controller itself.
  EXPECT_EQ(topViewController(tabs), first);
}

TEST_F(ExtensionsTest, NotchByTheKeyWindowsTopInset) {
  struct Case {
    double topInset;
    bool notch;
  };
  // The boundary is 44 points: 43.5 still counts as no notch, while 44 and 47 count as a notch.
  for (const auto& c : {Case{20, false}, Case{43.5, false}, Case{44, true}, Case{47, true}}) {
    SCOPED_TRACE(c.topInset);
    auto profile = ui::DeviceProfile::phone();
    profile.safeAreaInsets.top = c.topInset;
    ui::DeviceProfile::setCurrent(profile);
    EXPECT_EQ(hasNotch(), c.notch);
  }
  // After the reset there is no key window, so hasNotch gives false whatever the current profile
  // says.
  ui::UIApplication::shared().resetForTesting();
  EXPECT_FALSE(hasNotch()) << "no key window";
}

TEST_F(ExtensionsTest, MessageAlignment) {
  // A nullopt message still yields an attributed message, with empty text.
  ui::UIAlertController silent("Title", std::nullopt, ui::UIAlertController::Style::alert);
  setMessageAlignment(silent, ui::NSTextAlignment::left);
  ASSERT_TRUE(silent.attributedMessage());
  EXPECT_EQ(silent.attributedMessage()->string(), "");

  ui::UIAlertController spoken("Title", "Sign out now?", ui::UIAlertController::Style::alert);
  setMessageAlignment(spoken, ui::NSTextAlignment::right);
  ASSERT_TRUE(spoken.attributedMessage());
  const auto attributes = spoken.attributedMessage()->attributes(0);
  EXPECT_EQ(spoken.attributedMessage()->string(), "Sign out now?");
  EXPECT_EQ(attributes.alignment, ui::NSTextAlignment::right);
  // Black foreground color is applied together with the requested alignment.
  EXPECT_EQ(attributes.foregroundColor, ui::UIColor::black());
}

// The view's own width constraint, its link to inner, and a constraint stored on outer two levels
// up are all removed. The sibling's constraint stays, and the view goes back to translating its
// autoresizing mask.
TEST_F(ExtensionsTest, RemoveAllConstraintsTakesOnlyThoseOfTheView) {
  auto outer = std::make_shared<ui::UIView>(ui::CGRect(0, 0, 300, 300));
  auto inner = std::make_shared<ui::UIView>(ui::CGRect(0, 0, 200, 200));
  auto view = std::make_shared<ui::UIView>(ui::CGRect(0, 0, 100, 100));
  auto sibling = std::make_shared<ui::UIView>(ui::CGRect(0, 0, 10, 10));
  outer->addSubview(inner);
  inner->addSubview(view);
  inner->addSubview(sibling);
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto width = view->widthAnchor().constraintEqualToConstant(100);
  auto toInner = view->topAnchor().constraintEqualTo(inner->topAnchor(), 8);
  // Stored on outer with the view as second item, so removal has to search ancestors and both
  // sides of each constraint.
  auto toOuter = outer->leadingAnchor().constraintEqualTo(view->leadingAnchor());
  auto unrelated = sibling->topAnchor().constraintEqualTo(inner->topAnchor());
  ui::NSLayoutConstraint::activate({width, toInner, unrelated});
  outer->addConstraint(toOuter);

  removeAllConstraints(*view);
  EXPECT_TRUE(view->constraints().empty());
  EXPECT_FALSE(toInner->isActive());
  EXPECT_FALSE(toOuter->isActive()) << "as second item, two levels up";
  EXPECT_TRUE(unrelated->isActive());
  EXPECT_TRUE(view->translatesAutoresizingMaskIntoConstraints());
}

TEST_F(ExtensionsTest, TapGestureOpensTheViewToTouches) {
  auto view = std::make_shared<ui::UIView>(ui::CGRect(10, 10, 50, 50));
  // Interaction starts off; the tap below only lands because addTapGesture turns it on.
  view->setUserInteractionEnabled(false);
  screen->view()->addSubview(view);
  int taps = 0;
  addTapGesture(*view, screen, [&](ui::UIGestureRecognizer&) { ++taps; });
  EXPECT_TRUE(uitest::tap(view));
  EXPECT_EQ(taps, 1);
}

TEST_F(ExtensionsTest, FadeTransitionOnTheLayer) {
  auto view = std::make_shared<ui::UIView>();
  // The transition is stored under the key "fade", with the 0.4 s duration and ease-in-ease-out
  // timing checked below.
  fadeTransition(*view, 0.4);
  const auto fade =
      std::dynamic_pointer_cast<const ui::CATransition>(view->layer()->animation("fade"));
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->type, "fade");
  EXPECT_EQ(fade->duration, 0.4);
  EXPECT_EQ(fade->timingFunction, ui::CAMediaTimingFunction::easeInEaseOut);
}

TEST_F(ExtensionsTest, ShadowOfACard) {
  auto card = std::make_shared<ui::UIView>();
  card->layer()->setMasksToBounds(true);
  addShadow(*card, ui::UIColor::black(), 2, 2, 0.5f, 2);
  const auto& layer = *card->layer();
  // addShadow turns masksToBounds off, since a masking layer clips its own shadow.
  EXPECT_FALSE(layer.masksToBounds());
  EXPECT_EQ(layer.shadowOffset(), (ui::CGSize{2, 2}));
  EXPECT_EQ(layer.shadowOpacity(), 0.5f);
  EXPECT_EQ(layer.shadowRadius(), 2);
}

TEST_F(ExtensionsTest, BuildNumberAndUtcText) {
  EXPECT_EQ(buildVersionNumber(platform::Bundle::main()), platform::Bundle::main().buildVersion());
  platform::text::TimeZone::setCurrentForTesting(
      platform::text::TimeZone::withIdentifier("Asia/Tokyo"));
  // Tokyo is 9 hours ahead, so local time would read 23:07:09; the UTC text keeps 14:07:09.
  const auto date = std::chrono::system_clock::from_time_t(1709647629);  // 2024-03-05 14:07:09 UTC
  EXPECT_EQ(utcString(date, "yyyy-MM-dd HH:mm:ss"), "2024-03-05 14:07:09");
  // Restores the default time zone so later tests do not run in Tokyo time.
  platform::text::TimeZone::setCurrentForTesting(std::nullopt);
}

}  // namespace
}  // namespace tests
