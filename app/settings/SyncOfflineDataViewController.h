#pragma once

#include <memory>

#include "app/shell/MainViewController.h"

namespace tallowmere {

// The sync-offline screen's parts besides the view hold nothing.
class SyncOfflineDataViewPresenterOutput {
 public:
  virtual ~SyncOfflineDataViewPresenterOutput() = default;
};
class SyncOfflineDataViewInteractorOutput {
 public:
  virtual ~SyncOfflineDataViewInteractorOutput() = default;
};
class SyncOfflineDataViewControllerOutput {
 public:
  virtual ~SyncOfflineDataViewControllerOutput() = default;
};
class SyncOfflineDataViewRouterInput {
 public:
  virtual ~SyncOfflineDataViewRouterInput() = default;
};

class SyncOfflineDataViewInteractor final : public SyncOfflineDataViewControllerOutput {
 public:
  std::shared_ptr<SyncOfflineDataViewInteractorOutput> output;
};
class SyncOfflineDataViewPresenter final : public SyncOfflineDataViewInteractorOutput {
 public:
  std::weak_ptr<SyncOfflineDataViewPresenterOutput> output;
};
class SyncOfflineDataViewRouter final : public SyncOfflineDataViewRouterInput {};

// "Sync Offline Data": the screen that stands while the forms engine sends the offline work. It
// shows no data and starts nothing itself.
class SyncOfflineDataViewController : public MainViewController,
                                      public SyncOfflineDataViewPresenterOutput {
 public:
  // The scene "SyncOfflineDataViewController" of storyboard "TabBar"; a plain controller when the
  // storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.SyncOfflineDataViewController"; }

  std::shared_ptr<SyncOfflineDataViewRouterInput> router;
  std::shared_ptr<SyncOfflineDataViewControllerOutput> output;

  void awakeFromNib() override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;
};

// Wires a sync-offline screen to its interactor, presenter and router.
class SyncOfflineDataViewConfigurator {
 public:
  static SyncOfflineDataViewConfigurator& shared();
  void configure(SyncOfflineDataViewController& viewController);
};

}  // namespace tallowmere
