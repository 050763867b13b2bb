/*
 * Builds and runs the introduction screen. The storyboard scene is laid out in code and, on
 * waking, wired to its router, interactor and presenter. On load, its two buttons are styled,
 * titled and bound, and a page view controller is inserted beneath them with the interactor as its
 * data source; the interactor answers all page turning. The skip button goes straight to the main
 * screen. The don't-show-again button shows a loader, asks the interactor to tell the server, and
 * switches to the main screen on the main queue once that answers. Each appearance and each button
 * tap is logged to analytics and the user-event log.
 */
#include "app/shell/TutorialScreenViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/PageContentController.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {
// Screen name shared by the screen-view log, the user-event log and both button events.
constexpr const char* kIntroductionScreen = "Introduction";
}

// One configurator for the process, created on first use.
TutorialScreenViewConfigurator& TutorialScreenViewConfigurator::shared() {
  static TutorialScreenViewConfigurator configurator;
  return configurator;
}

// The interactor becomes the controller's output and the presenter hangs off the interactor, so
// the controller reaches the presenter only through it.
void TutorialScreenViewConfigurator::configure(TutorialScreenViewController& viewController) {
  viewController.router = std::make_shared<TutorialScreenViewRouter>();
  auto interactor = std::make_shared<TutorialScreenViewInteractor>();
  interactor->output = std::make_shared<TutorialScreenViewPresenter>();
  viewController.output = interactor;
}

std::shared_ptr<TutorialScreenViewController> TutorialScreenViewController::instantiate() {
  return instantiateScene<TutorialScreenViewController>(
      kOnboardingStoryboard, "TutorialScreenViewController",
      std::function<void(platform::ui::NibBuilder&, TutorialScreenViewController&)>(
          TutorialScreenViewController::layout));
}

void TutorialScreenViewController::layout(ui::NibBuilder& nib,
                                          TutorialScreenViewController& tutorial) {
  // Both buttons sit 70 pt above the screen's bottom, 44 pt tall and (width − 60) / 2 wide, with
  // 20 pt margins and a 20 pt gap; on a 375 pt screen each is 157.5 wide, the second starting at
  // 197.5 and ending 20 pt from the edge.
  const auto bounds = ui::UIScreen::main().bounds();
  const auto width = bounds.size.width;
  const auto bottom = bounds.size.height;
  auto root = nib.make<ui::UIView>(bounds);
  auto skip = nib.make<ui::UIButton>(ui::CGRect{{20, bottom - 70}, {(width - 60) / 2, 44}});
  auto dontShow =
      nib.make<ui::UIButton>(ui::CGRect{{width / 2 + 10, bottom - 70}, {(width - 60) / 2, 44}});
  for (const auto& button : {skip, dontShow}) {
    button->setBackgroundColor(ui::UIColor(70 / 255.0, 125 / 255.0, 171 / 255.0));
    root->addSubview(button);
  }
  tutorial.skipButton = skip;
  tutorial.dontShowAgainButton = dontShow;
  tutorial.setView(root);
}

void TutorialScreenViewController::awakeFromNib() {
  UIViewController::awakeFromNib();
  TutorialScreenViewConfigurator::shared().configure(*this);
}

void TutorialScreenViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // Weak, so the button handlers do not keep the controller alive through its own buttons.
  std::weak_ptr<TutorialScreenViewController> weak =
      std::static_pointer_cast<TutorialScreenViewController>(sharedController());
  auto& texts = CoreDataManager::shared();
  // Each outlet is paired with its member action, so both buttons get the same rounding, font and
  // tap binding in one loop.
  const std::pair<Outlet<ui::UIButton>*, void (TutorialScreenViewController::*)()> buttons[] = {
      {&skipButton, &TutorialScreenViewController::skipButtonAction},
      {&dontShowAgainButton, &TutorialScreenViewController::dontShowAgainButtonAction}};
  for (const auto& [outlet, action] : buttons) {
    auto button = outlet->get();
    // A button missing from the layout is passed over rather than dereferenced.
    if (!button) continue;
    button->layer()->setCornerRadius(20);
    if (auto label = button->titleLabel()) label->setFont(Utils::scaled(label->font(), 16));
    button->addTarget(
        weak,
        [weak, action = action](ui::UIControl&) {
          // Calls the paired member function only while the controller still exists.
          if (auto self = weak.lock()) ((*self).*action)();
        },
        ui::UIControl::touchUpInside);
  }
  if (dontShowAgainButton) {
    dontShowAgainButton->setTitle(texts.localizedText("DoNotShowAgain", "DON'T SHOW AGAIN"));
  }
  if (skipButton) skipButton->setTitle(texts.localizedText("Skip", "SKIP"));
  // The pages: the interactor serves them; the first shows at once when there is one.
  pageViewController = std::make_shared<PageViewController>();
  // The interactor answers the page requests and gets the page controller back so it can reach it.
  pageViewController->setDataSource(output);
  output->pageViewController = pageViewController;
  auto pagesView = pageViewController->view();
  auto frame = view()->bounds();
  // Leaves 90 pt at the bottom for the buttons, which start 70 pt above it.
  frame.size.height -= 90;
  pagesView->setFrame(frame);
  addChild(pageViewController);
  // Index 0 puts the pages behind the buttons already in the view.
  view()->insertSubview(pagesView, 0);
  pageViewController->didMove(this);
  // viewController(0) is null when there are no introductions, and then the page controller starts
  // with no page.
  if (auto first = output->viewController(0)) {
    pageViewController->setViewControllers(
        {first}, ui::UIPageViewController::NavigationDirection::forward, false);
  }
}

void TutorialScreenViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  AnalyticsService::shared().logScreenView(kIntroductionScreen);
  LogManager::shared().logUserEvent(kIntroductionScreen);
}

void TutorialScreenViewController::skipButtonAction() {
  AnalyticsService::shared().logEvent("SkipIntroClick", kIntroductionScreen);
  // Goes home without any request, leaving the stored intro setting as it is.
  AppManager::shared().showMainScreen();
  LogManager::shared().logUserEvent("Skip Tutorial Selected");
}

void TutorialScreenViewController::dontShowAgainButtonAction() {
  AnalyticsService::shared().logEvent("DontShowAgainIntroClick", kIntroductionScreen);
  showLoader(*this, true);
  std::weak_ptr<TutorialScreenViewController> weak =
      std::static_pointer_cast<TutorialScreenViewController>(sharedController());
  // The completion runs on the request's queue for any answer, so removing the loader and
  // switching screens are moved to the main queue; the switch happens even if the controller is
  // gone.
  output->skipIntro([weak] {
    platform::dispatch::mainQueue().async([weak] {
      if (auto self = weak.lock()) showLoader(*self, false);
      AppManager::shared().showMainScreen();
    });
  });
  // Logged as soon as the request is handed off, before its answer.
  LogManager::shared().logUserEvent("Do Not Show Again Tutorial Selected");
}

void TutorialScreenViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "77");
}

}  // namespace tallowmere
