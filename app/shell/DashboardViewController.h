/*
 * Declares the dashboard scene's four parts: the router for its navigation, the presenter, the
 * home view controller and the configurator that wires them. The controller holds its router and
 * interactor strongly. The presenter, as an interactor output, passes selections and the
 * service-center request back to the controller through a weak pointer. So the interactor can
 * report to the view without keeping it alive. The controller also takes back the company and
 * service-center choice as a ServiceCenterChoiceDestination.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/company/ChangeServiceCenterViewProtocols.h"
#include "app/model/RecentSearchResult.h"
#include "app/search/SearchCriteriaOptions.h"
#include "app/shell/DashboardViewInteractor.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class NibBuilder;
class UIImageView;
class UILabel;
class UITableView;
class UIStoryboardSegue;
}  // namespace platform::ui

namespace tallowmere {

class DashboardViewController;

// The dashboard's navigation.
class DashboardViewRouter {
 public:
  using Source = platform::ui::UIViewController;
  void showSearchForCriterion(Source& source, const std::string& company,
                              SearchCriteriaOptions criterion);
  void showBarcodeScanner(Source& source);
  void showRecentSearch(Source& source, const std::string& company, const std::string& customerId,
                        const std::string& unitNo, const RecentSearchResult& entry);
  void showChangeServiceCenter(Source& source);
  void prepareChangeServiceCenter(platform::ui::UIStoryboardSegue& segue,
                                  const std::string& company, const std::string& serviceCenter);
  // The scanners come back with a code: search for it.
  void showSearchForSerialNumber(Source& source, const std::string& text);
  void showSearchForBarcode(Source& source, const std::string& text);
};

// Passes the interactor's news on to the view, held weakly.
class DashboardViewPresenter : public DashboardViewInteractorOutput {
 public:
  // Weak, so the presenter never keeps the dashboard alive; once the dashboard is gone, lock()
  // yields null and there is nothing to forward to.
  std::weak_ptr<DashboardViewController> output;
  void didSelectSearchCriteria(const std::string& company,
                               SearchCriteriaOptions criterion) override;
  void didSelectRecentSearch(const RecentSearchResult& entry) override;
  void navigateToChangeServiceCenter() override;
};

// Home: the company and service center, the "Search by" criteria and the recent searches.
class DashboardViewController : public MainViewController, public ServiceCenterChoiceDestination {
 public:
  // The scene "DashboardViewController" of the storyboard "TabBar"; a plain controller when the
  // storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  // The name MainViewController passes to logMemoryWarning when a memory warning arrives.
  std::string_view className() const override { return "Tallowmere.DashboardViewController"; }

  Outlet<platform::ui::UILabel> companyLbl;
  Outlet<platform::ui::UIImageView> editServiceCenterImageView;
  Outlet<platform::ui::UILabel> searchByLbl;
  Outlet<platform::ui::UILabel> recentSearchesLbl;
  Outlet<platform::ui::UITableView> searchCriteriaTableView;
  Outlet<platform::ui::UITableView> recentSearchesTableView;
  std::shared_ptr<DashboardViewRouter> router;
  // The interactor, held strongly. When the presenter is the interactor's output, the chain
  // controller → interactor → presenter holds the controller only weakly, so it forms no ownership
  // cycle.
  std::shared_ptr<DashboardViewInteractor> output;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void prepare(platform::ui::UIStoryboardSegue& segue, platform::ui::UIResponder* sender) override;

  void showCompanyAndServiceCenter(const std::optional<std::string>& company,
                                   const std::optional<std::string>& serviceCenter,
                                   const std::optional<std::string>& serviceCenterDesc);
  void didSelectSearchCriteria(const std::string& company, SearchCriteriaOptions criterion);
  void didSelectRecentSearch(const RecentSearchResult& entry);
  void navigateToChangeServiceCenter();
  // Back from the company and service-center screen with a choice.
  void applyServiceCenterChoice(const std::string& company, const std::string& serviceCenter,
                                const std::string& serviceCenterDesc) override;

  void changeServiceCenter();
  void networkIsReachable();
  // Takes the same path as a reachable network: it simply calls networkIsReachable.
  void networkIsNotReachable() { networkIsReachable(); }
  void offlineSyncUpdate();
  void showEquipmentHistory();
  void launchEquipmentHistory();
  void hideLoader();

  static void layout(platform::ui::NibBuilder& nib, DashboardViewController& dashboard);

 private:
  // static_pointer_cast does no check, so sharedController() must hold this very
  // DashboardViewController. The shared pointer turns into a weak one on return, so capturing the
  // result does not lengthen the screen's life. An empty sharedController() gives an empty weak
  // pointer.
  std::weak_ptr<DashboardViewController> weakDashboard() {
    return std::static_pointer_cast<DashboardViewController>(sharedController());
  }
  void setHomeBar();
  void applyConfiguration();
  void addObservers();
};

// Wires a dashboard's parts.
class DashboardViewConfigurator {
 public:
  static DashboardViewConfigurator& shared();
  void configure(DashboardViewController& viewController);

 private:
  // Private, so shared() is the only way to get a configurator.
  DashboardViewConfigurator() = default;
};

}  // namespace tallowmere
