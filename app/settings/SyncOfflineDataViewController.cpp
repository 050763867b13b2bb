/*
 * Builds the sync-offline screen and connects it to its helper objects. instantiate asks the
 * TabBar storyboard for the scene and gives it a builder that makes a plain white view the size of
 * the screen. awakeFromNib then hands the screen to the shared configurator. The configurator
 * gives the screen a router and an interactor; the interactor holds the presenter strongly, and
 * the presenter holds the screen weakly, so the screen is not kept alive by its own parts.
 * Navigation is fixed: a set title, and back pops one level.
 */
#include "app/settings/SyncOfflineDataViewController.h"

#include "app/shell/ScreenLogging.h"
#include "app/ui/StoryboardScene.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace ui = platform::ui;

std::shared_ptr<ui::UIViewController> SyncOfflineDataViewController::instantiate() {
  return instantiateSceneOrPlain<SyncOfflineDataViewController>(
      kTabBarStoryboard, "SyncOfflineDataViewController",
      std::function<void(ui::NibBuilder&, SyncOfflineDataViewController&)>(
          [](ui::NibBuilder& nib, SyncOfflineDataViewController& screen) {
            // The root starts at the main screen's full bounds and is white; nothing else is added
            // to it.
            auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
            root->setBackgroundColor(ui::UIColor::white());
            screen.setView(root);
          }));
}

void SyncOfflineDataViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  SyncOfflineDataViewConfigurator::shared().configure(*this);
}

void SyncOfflineDataViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "45");
}

// All arguments are ignored: the title is always "Sync Offline Data", with back and menu shown and
// troubleshoot hidden.
void SyncOfflineDataViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar("Sync Offline Data", true, true, false);
}

void SyncOfflineDataViewController::goBack() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

SyncOfflineDataViewConfigurator& SyncOfflineDataViewConfigurator::shared() {
  // A function-local static, so a single configurator is made on the first call and reused after
  // that.
  static SyncOfflineDataViewConfigurator configurator;
  return configurator;
}

void SyncOfflineDataViewConfigurator::configure(SyncOfflineDataViewController& viewController) {
  viewController.router = std::make_shared<SyncOfflineDataViewRouter>();
  auto presenter = std::make_shared<SyncOfflineDataViewPresenter>();
  // shared_from_this needs the screen to be owned by a shared_ptr already when awakeFromNib runs;
  // if it is not, the call throws bad_weak_ptr.
  presenter->output = std::dynamic_pointer_cast<SyncOfflineDataViewPresenterOutput>(
      viewController.shared_from_this());
  auto interactor = std::make_shared<SyncOfflineDataViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
