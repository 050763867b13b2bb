#pragma once

#include <memory>
#include <string>

#include "app/company/ChangeServiceCenterViewProtocols.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class NSLayoutConstraint;
class NibBuilder;
class UITableView;
}  // namespace platform::ui

namespace tallowmere {

class ChangeServiceCenterViewInteractor;
class RoundedSegmentedControl;
class SearchView;
class ServiceCenterSelectionView;

// The choice of company and service center: two tabs, each a search bar over a list. Opened
// from the dashboard by the segue "changeServiceCenter", which writes the current company and
// service center into the interactor first; leaves with the segue "moveToDashboard" once a
// service center is chosen, or with the back button.
class ChangeServiceCenterViewController : public MainViewController,
                                          public ChangeServiceCenterViewPresenterOutput {
 public:
  static constexpr const char* storyboardName = "TabBar";
  static constexpr const char* moveToDashboardSegue = "moveToDashboard";

  // The scene "ChangeServiceCenterViewController" of storyboard "TabBar"; a plain screen when
  // that scene is not this screen.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  // Puts the scene and its segue "moveToDashboard" (back to the nearest screen that takes the
  // choice) in storyboard "TabBar"; done once, by instantiate at the latest.
  static void registerScenes();
  static void layout(platform::ui::NibBuilder& nib, ChangeServiceCenterViewController& screen);

  std::string_view className() const override {
    return "Tallowmere.ChangeServiceCenterViewController";
  }

  // --- Outlets ---
  Outlet<RoundedSegmentedControl> segmentControl;
  Outlet<platform::ui::UITableView> companiesTableView;       // tag 0
  Outlet<platform::ui::UITableView> serviceCentersTableView;  // tag 1
  Outlet<platform::ui::UIView> companyView;
  Outlet<platform::ui::UIView> serviceCenterView;
  Outlet<SearchView> companySearchView;        // its field has tag 0
  Outlet<SearchView> serviceCenterSearchView;  // its field has tag 1
  Outlet<ServiceCenterSelectionView> serviceCenterSelectionView;
  Outlet<platform::ui::NSLayoutConstraint> serviceCenterSelectionViewHeightConstraint;
  Outlet<platform::ui::NSLayoutConstraint> serviceCenterSelectionViewTopConstraint;
  std::shared_ptr<ChangeServiceCenterViewRouterInput> router;
  std::shared_ptr<ChangeServiceCenterViewInteractor> output;

  // --- Life cycle ---
  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void prepare(platform::ui::UIStoryboardSegue& segue, platform::ui::UIResponder* sender) override;

  // The bar: whatever is asked, this screen's title with the back and menu buttons.
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  // Back to the previous screen; nothing is stored.
  void goBack() override;
  void setSegmentTitles();
  void setSearchPlaceholders();

  // --- ChangeServiceCenterViewPresenterOutput ---
  void showLoader() override;
  void hideLoader() override;
  void setServiceCenterSelectionArea(platform::ui::CGFloat height,
                                     platform::ui::CGFloat top) override;
  void showSelectedServiceCenter(const ServiceCenterDetails::ServiceCenterInfo& row) override;
  void moveToDashboard() override;
  void showDamagedAnswer() override;
  // This screen as the presenter refers to it.
  std::weak_ptr<ChangeServiceCenterViewPresenterOutput> presenterOutput();

 private:
  std::shared_ptr<ChangeServiceCenterViewController> sharedScreen();
  // On a later turn of the main queue, from any queue.
  void setLoaderShown(bool shown);
  // Hands the tables, tabs and search bars to the interactor.
  void connectInteractor();
};

}  // namespace tallowmere
