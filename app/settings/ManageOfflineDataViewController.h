#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/settings/ManageOfflineDataViewProtocols.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class NibBuilder;
class NSLayoutConstraint;
class UIButton;
class UITableView;
}  // namespace platform::ui

namespace tallowmere {

class ManageOfflineDataViewInteractor;

// The units kept for offline use, above a CLEAR ALL DATA button. A row's menu opens the unit or
// deletes it; the button deletes them all, after a question.
class ManageOfflineDataViewController : public MainViewController,
                                        public ManageOfflineDataViewPresenterOutput {
 public:
  static constexpr double clearAllButtonHeight = 44;

  // The scene "ManageOfflineDataViewController" of storyboard "TabBar"; a plain controller when
  // the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, ManageOfflineDataViewController& screen);
  std::string_view className() const override {
    return "Tallowmere.ManageOfflineDataViewController";
  }

  Outlet<platform::ui::UITableView> tableView;
  Outlet<platform::ui::UIButton> clearAllDataButton;
  std::weak_ptr<platform::ui::NSLayoutConstraint> clearAllDataButtonHeightConstraint;
  std::shared_ptr<ManageOfflineDataViewRouterInput> router;
  std::shared_ptr<ManageOfflineDataViewInteractor> output;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

  void clearAllDataButtonAction();
  void confirmClearAllData(std::function<void(bool)> completion);
  void handleClearAllAnswer(bool yes);

  // --- Presenter output ---
  void openUnitConfiguration(const std::string& company, const std::string& unitNo,
                             const std::string& serialNo) override;
  void confirmDeleteRecord(std::function<void(bool)> completion) override;
  void collapseClearAllDataButton() override;
  std::weak_ptr<ManageOfflineDataViewPresenterOutput> presenterOutput();

 private:
  std::shared_ptr<ManageOfflineDataViewController> sharedScreen();
  void showClearAllDataButton(bool shown);
};

}  // namespace tallowmere
