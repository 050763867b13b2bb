/*
 * Gives every main screen a navigation bar built in code: a title that shrinks to fit, a menu
 * button or a back button with an optional menu, and on dark-item bars the offline, sync and
 * troubleshoot icons. setNavigationBar defers the build to the main queue and asks for dark items,
 * while setupNavigationBar builds at once with light items. Buttons hold their screen weakly. The
 * bar's colours change only when this screen, or one of its ancestors, is the stack's top
 * controller.
 */
#include "app/shell/MainViewController.h"

#include <algorithm>
#include <cmath>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/Utils.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UITabBar.h"

namespace tallowmere {

namespace ui = platform::ui;

// The navigation bar's margins at both ends and the gap before a title item, in points.
constexpr ui::CGFloat kBarMarginsAndGap = 52;

void MainViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  setNavigationBar(CoreDataManager::shared().localizedText("Home", "Home"), false, true, false);
}

void MainViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // The screen chooses its bar by usesLightBar; the look is applied again on every appearance
  // because the stack shares one bar.
  applyBarLook(!usesLightBar());
}

bool MainViewController::isOnTop(const ui::UINavigationController& navigation) {
  const auto top = navigation.topViewController();
  // Walks up from this controller, so a child controller inside the top screen also counts as on
  // top.
  for (auto screen = sharedController(); screen; screen = screen->parent()) {
    if (screen == top) return true;
  }
  return false;
}

void MainViewController::applyBarLook(bool dark) {
  auto navigation = navigationController();
  if (!navigation) return;
  auto& bar = *navigation->navigationBar();
  bar.setTintColor(ui::UIColor::white());
  // The bar is see-through: light titles and icons stand over a screen's dark top (the
  // scanner's camera), which the bar takes on here as its colour.
  bar.setBarTintColor(dark ? std::nullopt : std::optional(ui::UIColor::black()));
  // Empty images remove the bar's background and bottom line.
  bar.setBackgroundImage(std::make_shared<ui::UIImage>());
  bar.setShadowImage(std::make_shared<ui::UIImage>());
}

void MainViewController::setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                                          bool showTroubleshoot) {
  std::weak_ptr<MainViewController> weak = weakSelf();
  // The weak capture lets the screen close before the block runs; the bar is then simply not
  // built.
  platform::dispatch::mainQueue().async([weak, title, isBack, showMenu, showTroubleshoot] {
    if (auto screen = weak.lock()) {
      screen->configureNavigationBar(title, isBack, showMenu, showTroubleshoot, true);
    }
  });
}

void MainViewController::setupNavigationBar(const std::string& title, bool isBack, bool showMenu) {
  // Builds at once with light items and leaves the right-hand items as they were.
  configureNavigationBar(title, isBack, showMenu, false, false);
}

std::shared_ptr<ui::UIButton> MainViewController::barButton(const char* image, bool dark,
                                                            void (MainViewController::*action)(),
                                                            ui::CGFloat width, ui::CGFloat height) {
  auto button = std::make_shared<ui::UIButton>(ui::UIButton::ButtonType::custom);
  // A null action gives a button with no target, as used for the status icon.
  if (action) {
    std::weak_ptr<MainViewController> weak = weakSelf();
    button->addTarget(
        weak,
        [weak, action](ui::UIControl&) {
          // The member function is called on the locked screen, so a tap after the screen is gone
          // is ignored.
          if (auto screen = weak.lock()) ((*screen).*action)();
        },
        ui::UIControl::touchUpInside);
  }
  auto imageView = std::make_shared<ui::UIImageView>(ui::UIImage::named(image));
  imageView->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  imageView->setTintColor(dark ? ui::UIColor::black() : ui::UIColor::white());
  button->addSubview(imageView);
  ui::NSLayoutConstraint::activate({
      imageView->centerXAnchor().constraintEqualTo(button->centerXAnchor()),
      imageView->centerYAnchor().constraintEqualTo(button->centerYAnchor()),
      button->widthAnchor().constraintEqualToConstant(width),
      button->heightAnchor().constraintEqualToConstant(height),
  });
  return button;
}

void MainViewController::configureNavigationBar(const std::string& title, bool isBack,
                                                bool showMenu, bool showTroubleshoot, bool dark) {
  if (auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false);
    // The whole stack shares the bar: a screen below the top one leaves its look alone.
    if (isOnTop(*navigation)) applyBarLook(dark);
  }

  // The title takes at most what the bar leaves right of its left items (the bar's margins and
  // gap, and 35 points an icon), so a long title shrinks before it reaches the edge.
  const ui::CGFloat screenWidth = ui::UIScreen::main().bounds().size.width;
  const ui::CGFloat leftItems = isBack && showMenu ? 70 : 35;
  const ui::CGFloat width =
      std::floor(std::min(screenWidth * 0.7, screenWidth - leftItems - kBarMarginsAndGap));
  auto titleView = std::make_shared<ui::UIView>(ui::CGRect{0, 0, width, 40});
  auto titleLabel = std::make_shared<ui::UILabel>(ui::CGRect{0, 0, width, 40});
  titleLabel->setFont(Utils::scaledFont("Helvetica", 20));
  titleLabel->setTextAlignment(ui::NSTextAlignment::left);
  titleLabel->setTextColor(dark ? ui::UIColor::black() : ui::UIColor::white());
  titleLabel->setText(title);
  titleLabel->setAdjustsFontSizeToFitWidth(true);
  titleLabel->setMinimumScaleFactor(0.5);
  titleView->addSubview(titleLabel);
  auto titleItem = std::make_shared<ui::UIBarButtonItem>(titleView);

  // Built in every case; it is left unused only when there is a back button without the menu.
  auto menuButton = barButton(hamburgerIcon, dark, &MainViewController::handleMenuToggle, 35, 30);
  std::shared_ptr<ui::UIBarButtonItem> leftItem;
  if (isBack) {
    auto stack = std::make_shared<ui::UIStackView>();
    stack->setAxis(ui::UIStackView::Axis::horizontal);
    stack->setDistribution(ui::UIStackView::Distribution::equalSpacing);
    stack->setAlignment(ui::UIStackView::Alignment::top);
    stack->setSpacing(0);
    stack->addArrangedSubview(barButton(backIcon, dark, &MainViewController::goBack, 35, 30));
    if (showMenu) stack->addArrangedSubview(menuButton);
    leftItem = std::make_shared<ui::UIBarButtonItem>(stack);
  } else {
    leftItem = std::make_shared<ui::UIBarButtonItem>(menuButton);
  }
  // The title sits 20 points right of the menu or back items, as an item of the left group.
  navigationItem().setLeftBarButtonItems(
      {leftItem, ui::UIBarButtonItem::fixedSpace(20), titleItem});

  // Light-item bars keep whatever right-hand items they had.
  if (!dark) return;
  auto& manager = AppManager::shared();
  // Offline shows the offline icon with the troubleshoot button hidden; an offline sync in
  // progress shows the sync icon and the troubleshoot button only when asked for.
  if (manager.isOfflineMode()) {
    showOfflineIcons(false);
  } else if (manager.offlineSyncInProgress) {
    showOfflineIcons(showTroubleshoot);
  } else if (showTroubleshoot) {
    showTroubleshootIcon();
  } else {
    // An empty view replaces any icons left from an earlier state.
    navigationItem().setRightBarButtonItem(
        std::make_shared<ui::UIBarButtonItem>(std::make_shared<ui::UIView>()));
  }
}

void MainViewController::setRightStack(std::shared_ptr<ui::UIButton> status,
                                       std::shared_ptr<ui::UIButton> troubleshoot) {
  auto stack = std::make_shared<ui::UIStackView>();
  stack->setAxis(ui::UIStackView::Axis::horizontal);
  stack->setDistribution(ui::UIStackView::Distribution::equalSpacing);
  stack->setAlignment(ui::UIStackView::Alignment::top);
  // The icons get 10 points between them on an iPad and none elsewhere.
  stack->setSpacing(Utils::isPad() ? 10 : 0);
  stack->addArrangedSubview(troubleshoot);
  if (status) stack->addArrangedSubview(status);
  navigationItem().setRightBarButtonItem(std::make_shared<ui::UIBarButtonItem>(stack));
}

void MainViewController::showOfflineIcons(bool showTroubleshoot) {
  // The status icon has no action; it only shows whether a sync is running.
  auto status = barButton(AppManager::shared().offlineSyncInProgress ? syncIcon : offlineIcon, true,
                          nullptr, 30, 30);
  auto troubleshoot = barButton(troubleshootIcon, true, &MainViewController::rightBtnClick, 30, 30);
  // The hidden troubleshoot button stays in the stack so it can be shown without rebuilding it.
  troubleshoot->setHidden(!showTroubleshoot);
  setRightStack(status, troubleshoot);
}

void MainViewController::showTroubleshootIcon() {
  setRightStack(nullptr,
                barButton(troubleshootIcon, true, &MainViewController::rightBtnClick, 30, 30));
}

void MainViewController::goBack() {
  // Only clears the tab bar's highlighted item; without a tab bar nothing happens.
  if (tabBar) tabBar->setSelectedItem(nullptr);
}

void MainViewController::handleMenuToggle() {
  if (auto delegate = menuParentDelegate()) delegate->toggleMenu();
}

void MainViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  // Logged under this screen's className, so each subclass reports its own name.
  logMemoryWarning(className(), "330");
}

}  // namespace tallowmere
