#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/equipment/UnitConfigurationViewProtocols.h"
#include "app/search/SearchCriteriaOptions.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/NotificationCenter.h"

namespace platform::ui {
class NibBuilder;
class UITableView;
}  // namespace platform::ui

namespace tallowmere {

class UnitConfigurationViewInteractor;

// The equipment details screen: the unit's cards (or its rental contract and lines) under a bar
// with the unit and serial numbers, the download button that keeps the unit offline and the
// equipment history button. Callers start the look-up on its interactor, then push it.
class UnitConfigurationViewController : public MainViewController,
                                        public UnitConfigurationViewPresenterOutput {
 public:
  static constexpr const char* storyboardName = "TabBar";
  static constexpr const char* sceneIdentifier = "UnitConfigurationViewController";

  // The scene of storyboard "TabBar"; a plain screen when the scene is not this screen.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, UnitConfigurationViewController& screen);

  ~UnitConfigurationViewController() override;
  std::string_view className() const override {
    return "Tallowmere.UnitConfigurationViewController";
  }

  std::shared_ptr<UnitConfigurationViewRouterInput> router;
  std::shared_ptr<UnitConfigurationViewInteractor> output;
  Outlet<platform::ui::UIView> containerView;
  Outlet<platform::ui::UITableView> tableView;
  bool isRentalUnit = false;

  // --- Life cycle ---
  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // The bar: unit number over serial number, back and menu, download and history on the right.
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void setRightBarItems(bool isRentalUnit);

  // --- Actions ---
  void makeAvailableOffline();
  void showEquipmentHistory();
  void goBack() override;
  void handleMenuToggle() override;
  void networkIsReachable();
  void networkIsNotReachable();
  void updateUnitConfigInfo();

  // --- Presenter output ---
  void presentLoader() override;
  void hideLoader() override;
  void setRentalUnit(bool isRentalUnit) override;
  void showIntegratorError() override;
  void showLookupFailure(bool leave) override;
  void openRentalLine(const RentalOrderLines& line,
                      const std::optional<RentalOrderHeader>& header) override;
  std::shared_ptr<platform::ui::UIViewController> hostViewController() override;
  std::weak_ptr<UnitConfigurationViewPresenterOutput> presenterOutput();

 private:
  // What the download completion keeps of the look-up.
  struct DownloadContext {
    SearchCriteriaOptions criterion = SearchCriteriaOptions::unitNo;
    std::string unitNo;
    std::string customerCode;
    std::string customerName;
  };

  std::shared_ptr<UnitConfigurationViewController> sharedScreen();
  void setUpView();
  void setNavigationTitle(const std::string& title, const std::string& subtitle);
  void downloadForOffline();
  static void offlineDownloadSucceeded(
      const DownloadContext& context, const std::weak_ptr<UnitConfigurationViewController>& screen);
  void offlineDownloadFailed(const std::string& message, int statusCode);
  void popScreen();

  std::optional<platform::ObserverToken> updateObserver_;
};

}  // namespace tallowmere
