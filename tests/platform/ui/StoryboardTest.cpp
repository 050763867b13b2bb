/*
 * Tests interface files built in code. A nib is a registered builder that makes, configures and
 * connects views, and a storyboard scene pairs a controller builder with an optional view builder.
 * The logs check the order the framework keeps: objects are made and wired first and only then
 * woken, and a scene's controller wakes at once while its view is built only when first needed.
 * SegueTest registers a TabBar storyboard of three screens, with a show segue and unwind segues
 * back to the dashboard, and checks prepare, push, pop and dismiss. The fixture's destructor
 * clears both registries so registrations do not carry over into later tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/SceneOverride.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

using Log = std::shared_ptr<std::vector<std::string>>;

// A view laid out in an interface file: it logs how it is made, set up, connected and woken.
class CardView : public UIView {
 public:
  // The name prefixes every log entry so that several cards in one log can be told apart.
  CardView(std::string name, Log log) : name_(std::move(name)), log_(std::move(log)) {
    note("init");
  }
  std::string_view className() const override { return "CardView"; }
  void setCornerRadius(double radius) {
    cornerRadius = radius;
    note("set");
  }
  void connectTitle(const std::shared_ptr<UILabel>& label) {
    title = label;
    note("outlet");
  }
  // Logs whether the title outlet is already connected at wake time, which shows that outlets are
  // set before awakeFromNib runs.
  void awakeFromNib() override { note(std::string("awake") + (title.lock() ? " with title" : "")); }

  double cornerRadius = 0;
  // Held weakly, like an outlet; the view tree owns the label.
  std::weak_ptr<UILabel> title;

 private:
  void note(const std::string& step) { log_->push_back(name_ + "." + step); }

  std::string name_;
  Log log_;
};

// Owner of a nib, whose outlet the nib connects.
class PopupOwner : public UIView {
 public:
  // Counts wakes; the nib test expects zero because the owner is passed in rather than made by the
  // nib.
  void awakeFromNib() override { ++awakenings; }
  std::weak_ptr<CardView> card;
  int awakenings = 0;
};

class StoryboardTest : public ::testing::Test {
 protected:
  ~StoryboardTest() override {
    UIStoryboard::removeAllForTesting();
    UINib::removeAllForTesting();
  }

  testing::UITestEnvironment environment_;
  Log log_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(StoryboardTest, ANibMakesSetsAndConnectsEverythingBeforeWakingItInOrder) {
  // The builder receives the owner given to instantiate and returns the top-level views; the
  // owner's outlet is set only when it really is a PopupOwner.
  UINib::registerNib("PopupView", [this](NibBuilder& nib, UIResponder* owner) {
    auto card = nib.make<CardView>("card", log_);
    auto badge = nib.make<CardView>("badge", log_);
    auto title = nib.make<UILabel>();
    card->addSubview(title);
    card->addSubview(badge);
    card->setCornerRadius(20);
    card->connectTitle(title);
    if (auto* popup = dynamic_cast<PopupOwner*>(owner)) popup->card = card;
    return std::vector<std::shared_ptr<UIView>>{card};
  });
  auto owner = std::make_shared<PopupOwner>();
  auto nib = UINib::named("PopupView");
  ASSERT_TRUE(nib->exists());
  auto topLevel = nib->instantiate(owner.get());

  ASSERT_EQ(topLevel.size(), 1u);
  // Both cards are initialised in make order, then the setter and outlet run, then both wake in
  // make order, with the card already seeing its connected title.
  EXPECT_THAT(*log_, ElementsAre("card.init", "badge.init", "card.set", "card.outlet",
                                 "card.awake with title", "badge.awake"));
  EXPECT_EQ(owner->card.lock(), topLevel.front());
  EXPECT_EQ(owner->awakenings, 0) << "the owner is not one of the file's objects";
  // Dropping the returned list frees the card, because the owner's weak outlet does not hold it.
  topLevel.clear();
  EXPECT_FALSE(owner->card.lock()) << "outlets do not keep views alive";
}

// An unregistered name still yields a nib object; exists reports false and instantiate returns an
// empty list.
TEST_F(StoryboardTest, AMissingNibMakesNothing) {
  auto nib = UINib::named("NoSuchView");
  EXPECT_FALSE(nib->exists());
  EXPECT_TRUE(nib->instantiate().empty());
}

// A screen as storyboards make them: wired when woken, laid out when its view is needed.
class SplashScreen : public UIViewController {
 public:
  std::string_view className() const override { return "Tallowmere.SplashScreen"; }
  // Logs whether the view is loaded at wake time; the test expects a plain "awake", so waking does
  // not load the view.
  void awakeFromNib() override {
    log->push_back(std::string("awake") + (isViewLoaded() ? " with view" : ""));
  }
  void viewDidLoad() override {
    log->push_back(std::string("load") + (logo.lock() ? " with logo" : ""));
  }

  Log log;
  std::weak_ptr<UILabel> logo;
};

// Registers a scene whose first function makes the controller and gives it the log. The second
// function builds the view on demand: a CardView root holding a logo label, with the logo outlet
// set before setView installs the root.
void registerSplash(const Log& log) {
  UIStoryboard::registerScene("Onboarding", "SplashScreen",
                              {[log](NibBuilder& nib) -> std::shared_ptr<UIViewController> {
                                 auto screen = nib.make<SplashScreen>();
                                 screen->log = log;
                                 return screen;
                               },
                               [](NibBuilder& nib, UIViewController& controller) {
                                 // A reference dynamic_cast throws std::bad_cast if the controller
                                 // is not a SplashScreen.
                                 auto& screen = dynamic_cast<SplashScreen&>(controller);
                                 auto root = nib.make<CardView>("root", screen.log);
                                 auto logo = nib.make<UILabel>(CGRect(0, 0, 100, 20));
                                 root->addSubview(logo);
                                 screen.logo = logo;
                                 screen.setView(root);
                               }});
}

TEST_F(StoryboardTest, AScenesControllerWakesAtOnceAndItsViewWhenFirstNeeded) {
  registerSplash(log_);
  auto storyboard = UIStoryboard::named("Onboarding");
  auto screen = storyboard->instantiate<SplashScreen>("SplashScreen");
  ASSERT_TRUE(screen);
  EXPECT_THAT(*log_, ElementsAre("awake"));
  EXPECT_EQ(screen->storyboard()->name(), "Onboarding");

  auto window = testing::showInWindow(screen);
  // Showing the screen asks for its view, so the view builder runs and the root wakes, and only
  // then does viewDidLoad find the logo connected.
  EXPECT_THAT(*log_, ElementsAre("awake", "root.init", "root.awake", "load with logo"));
  EXPECT_EQ(screen->view()->className(), "CardView");
  // A controller not made from a storyboard reports no storyboard.
  EXPECT_FALSE(UIViewController().storyboard());
}

// instantiate<T> returns null when the scene's controller is not a T, while
// instantiateViewController returns whatever the scene makes.
TEST_F(StoryboardTest, AnUnknownSceneOrOneOfAnotherClassGivesNoScreenOfTheClassAsked) {
  registerSplash(log_);
  auto storyboard = UIStoryboard::named("Onboarding");
  EXPECT_EQ(storyboard->instantiateViewController("LoginViewController"), nullptr);
  EXPECT_EQ(UIStoryboard::named("TabBar")->instantiateViewController("SplashScreen"), nullptr);
  {
    // The override replaces the scene's builder until the end of this block, after which the
    // registered SplashScreen builder applies again.
    testing::SceneOverride plain("Onboarding", "SplashScreen",
                                 testing::SceneOverride::of<UIViewController>());
    EXPECT_EQ(storyboard->instantiate<SplashScreen>("SplashScreen"), nullptr);
    auto made = storyboard->instantiateViewController("SplashScreen");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), "UIViewController");
  }
  EXPECT_TRUE(storyboard->instantiate<SplashScreen>("SplashScreen")) << "the scene is back";
}

// The home screen and the screens pushed over it, logging segues and unwinds.
class SegueScreen : public UIViewController {
 public:
  std::string_view className() const override { return "Tallowmere.SegueScreen"; }
  // Logs the segue's identifier, the destination's name and whether the sender is the source
  // itself. The destination is cast to SegueScreen, so every destination in these tests must be
  // one.
  void prepare(UIStoryboardSegue& segue, UIResponder* sender) override {
    log->push_back(name + ".prepare " + segue.identifier() + " to " +
                   static_cast<SegueScreen&>(*segue.destination()).name +
                   (sender == this ? " from itself" : ""));
  }
  void viewDidAppear(bool) override { log->push_back(name + ".appear"); }

  std::string name;
  std::string company;
  Log log;
};

// Its unwindFromScanner is the action registered for every moveToDashboard unwind.
class Dashboard : public SegueScreen {
 public:
  void unwindFromScanner(UIStoryboardSegue& segue) {
    log->push_back("dashboard.unwind from " + static_cast<SegueScreen&>(*segue.source()).name);
  }
};

class SegueTest : public StoryboardTest {
 protected:
  // Registers the scenes and segues before making the dashboard, shows it at the root of a
  // navigation controller, then clears the log so each test sees only its own entries.
  SegueTest() {
    addScene<Dashboard>("DashboardViewController", "dashboard");
    addScene<SegueScreen>("ChangeServiceCenterViewController", "company");
    addScene<SegueScreen>("SerialNumberScannerViewController", "scanner");
    UIStoryboard::registerSegue("TabBar", "DashboardViewController", "changeServiceCenter",
                                UIStoryboard::Segue::show("ChangeServiceCenterViewController"));
    // Both screens that can sit above the dashboard get a moveToDashboard unwind that runs
    // Dashboard::unwindFromScanner.
    for (const char* source :
         {"ChangeServiceCenterViewController", "SerialNumberScannerViewController"}) {
      UIStoryboard::registerSegue("TabBar", source, "moveToDashboard",
                                  UIStoryboard::Segue::unwind(&Dashboard::unwindFromScanner));
    }
    dashboard_ = tabBar_->instantiate<Dashboard>("DashboardViewController");
    navigation_ = std::make_shared<UINavigationController>(dashboard_);
    window_ = testing::showInWindow(navigation_);
    log_->clear();
  }

  // Registers a scene that has only a controller builder and an empty view builder; each screen
  // made gets its name and the fixture's log. The builder captures this, and the fixture's
  // destructor removes the scenes.
  template <class T>
  void addScene(const std::string& identifier, const std::string& name) {
    UIStoryboard::registerScene(
        "TabBar", identifier,
        {[this, name](NibBuilder& nib) -> std::shared_ptr<UIViewController> {
           auto screen = nib.make<T>();
           screen->name = name;
           screen->log = log_;
           return screen;
         },
         {}});
  }

  std::shared_ptr<UIStoryboard> tabBar_ = UIStoryboard::named("TabBar");
  std::shared_ptr<Dashboard> dashboard_;
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<UIWindow> window_;
};

TEST_F(SegueTest, ASeguePreparesThenPushesItsDestination) {
  // prepare runs inside performSegue itself, while the destination logs its appearance only after
  // the navigation transition time has passed.
  ASSERT_TRUE(dashboard_->performSegue("changeServiceCenter", nullptr));
  EXPECT_THAT(*log_, ElementsAre("dashboard.prepare changeServiceCenter to company"));
  testing::advance(UINavigationController::transitionDuration);
  EXPECT_THAT(*log_,
              ElementsAre("dashboard.prepare changeServiceCenter to company", "company.appear"));
  auto top = std::dynamic_pointer_cast<SegueScreen>(testing::topScreen());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->name, "company");
  EXPECT_EQ(top->storyboard()->name(), "TabBar");
}

TEST_F(SegueTest, UnwindingPopsBackToTheDashboardAfterTheSourcePrepared) {
  // The stack becomes dashboard, company, scanner. Pushing without animation and then draining
  // settles it before the unwind starts.
  auto scanner = tabBar_->instantiate<SegueScreen>("SerialNumberScannerViewController");
  navigation_->pushViewController(
      tabBar_->instantiateViewController("ChangeServiceCenterViewController"), false);
  navigation_->pushViewController(scanner, false);
  testing::drain();
  log_->clear();

  // The source prepares first, naming the dashboard as its destination, then the unwind action
  // runs on the dashboard, both before the pop animates.
  ASSERT_TRUE(scanner->performSegue("moveToDashboard", scanner.get()));
  EXPECT_THAT(*log_, ElementsAre("scanner.prepare moveToDashboard to dashboard from itself",
                                 "dashboard.unwind from scanner"));
  testing::advance(UINavigationController::transitionDuration);
  // The pop goes straight back to the dashboard, dropping both screens above it.
  EXPECT_EQ(testing::navigationStack(), std::vector<std::shared_ptr<UIViewController>>{dashboard_});
  EXPECT_EQ(log_->back(), "dashboard.appear");
}

// Here the company screen is presented rather than pushed, so the unwind dismisses it and the wait
// uses the view controller transition time.
TEST_F(SegueTest, UnwindingDismissesWhatWasPresentedOnTheWay) {
  auto company = tabBar_->instantiateViewController("ChangeServiceCenterViewController");
  dashboard_->present(company, false);
  testing::drain();
  ASSERT_TRUE(company->performSegue("moveToDashboard", nullptr));
  testing::advance(UIViewController::transitionDuration);
  EXPECT_EQ(dashboard_->presentedViewController(), nullptr);
  EXPECT_EQ(testing::topScreen(), dashboard_);
}

TEST_F(SegueTest, AnUnknownSegueOrOneWithNowhereToGoDoesNothing) {
  EXPECT_FALSE(dashboard_->performSegue("noSuchSegue", nullptr));
  // This screen is neither pushed nor presented, so the unwind has no dashboard to reach and
  // performSegue returns false.
  auto loose = tabBar_->instantiateViewController("SerialNumberScannerViewController");
  EXPECT_FALSE(loose->performSegue("moveToDashboard", nullptr));
  // A controller with no storyboard has no segues at all.
  EXPECT_FALSE(UIViewController().performSegue("moveToDashboard", nullptr));
  EXPECT_TRUE(log_->empty()) << "nothing prepared";
}

}  // namespace
}  // namespace platform::ui
