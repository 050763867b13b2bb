#pragma once

#include <memory>
#include <string>

#include "app/settings/HelpViewProtocols.h"
#include "app/shell/DiagnosticsHost.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class NibBuilder;
class UITableView;
}  // namespace platform::ui

namespace tallowmere {

class HelpViewInteractor;

// "Troubleshoot": the diagnostics report, Corvina's speed test and the notification check, as
// the user's role allows them. Opened from the side menu's help icon.
class HelpViewController : public MainViewController,
                           public HelpViewPresenterOutput,
                           public DiagnosticsHost {
 public:
  HelpViewController();

  // The scene "HelpViewController" of storyboard "Menu"; a plain controller when the storyboard
  // gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, HelpViewController& screen);
  std::string_view className() const override { return "Tallowmere.HelpViewController"; }

  Outlet<platform::ui::UITableView> tableView;
  std::shared_ptr<HelpViewRouterInput> router;
  std::shared_ptr<HelpViewInteractor> output;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

  void didSelectHelpItem(const platform::ui::IndexPath& indexPath,
                         const Role_Authorization& item) override;

  // UserLogDelegate.
  void sendReportEmail() override;
  void didSelectBack() override;

 private:
  std::shared_ptr<HelpViewController> sharedScreen();
  std::shared_ptr<platform::ui::UIViewController> diagnosticsHostScreen() override;
  void showSpeedTest(std::shared_ptr<platform::ui::UIViewController> speedTest) override;
  void removeSpeedTest() override;
  void checkNotificationPermission();
  void showPermissionAlert();
  void hideDashboardBarWhileFormsActive();
};

}  // namespace tallowmere
