#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/search/SearchCriteriaOptions.h"
#include "app/search/SearchViewInteractor.h"
#include "app/search/SearchViewProtocols.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class NSLayoutConstraint;
class NibBuilder;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;
}  // namespace platform::ui

namespace tallowmere {

class SearchCriteriaView;
class SearchView;

// Where the search screen goes; each takes the screen it leaves.
class SearchViewRouterInput {
 public:
  using Source = platform::ui::UIViewController;
  virtual ~SearchViewRouterInput() = default;
  virtual void showUnitConfiguration(Source& from, const std::string& companyId,
                                     const std::string& unitNo, const std::string& serialNo) = 0;
  virtual void showEquipmentsByCustomer(Source& from, const std::string& companyId,
                                        const std::string& customerNo) = 0;
  virtual void showAddEquipment(Source& from, const std::string& serialNumber) = 0;
  virtual void showProductPicker(Source& from, const std::string& serialNumber,
                                 SearchCriteriaOptions searchCriteriaOption) = 0;
};

// The equipment search: the criterion chip, the search bar, the results, and the no-match panel
// that offers to check a serial number in anyway (through the product picker) or to add it as
// new equipment. Opened from home for one criterion, or with a scanned code or a recent search.
class SearchViewController : public MainViewController, public SearchViewPresenterOutput {
 public:
  // The scene "SearchViewController" of the storyboard "TabBar"; nothing for another class.
  static std::shared_ptr<SearchViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, SearchViewController& screen);
  std::string_view className() const override { return "Tallowmere.SearchViewController"; }

  // --- Outlets ---
  Outlet<platform::ui::UILabel> lblNoMatchFoundTitle;
  Outlet<SearchView> searchView;
  Outlet<SearchCriteriaView> searchCriteriaView;
  Outlet<platform::ui::UITableView> tableView;
  Outlet<platform::ui::UIView> one;
  Outlet<platform::ui::UILabel> lblProductCategory;
  Outlet<platform::ui::UIImageView> tickOne;
  Outlet<platform::ui::UIView> two;
  Outlet<platform::ui::UILabel> lblProductLine;
  Outlet<platform::ui::UIImageView> tickTwo;
  Outlet<platform::ui::UIView> three;
  Outlet<platform::ui::UILabel> lblManufacture;
  Outlet<platform::ui::UIImageView> tickThree;
  Outlet<platform::ui::UIView> four;
  Outlet<platform::ui::UILabel> lblModel;
  Outlet<platform::ui::UIImageView> tickFour;
  Outlet<platform::ui::UILabel> lblCheckInAnyway;
  Outlet<platform::ui::UILabel> lblAddEquipment;
  std::vector<std::shared_ptr<platform::ui::UIImageView>> tickArray;
  Outlet<platform::ui::NSLayoutConstraint> addEquipmentViewLayoutConstraint;
  Outlet<platform::ui::NSLayoutConstraint> criatariaViewLayoutConstraint;
  Outlet<platform::ui::UILabel> lblSelectCriteria;
  std::string screenName;
  std::shared_ptr<SearchViewRouterInput> router;
  std::shared_ptr<SearchViewInteractor> output;
  Outlet<platform::ui::UIView> serialNumberCheckInAnywayView;
  Outlet<platform::ui::UILabel> labelSerialNumberNotPresent;
  Outlet<platform::ui::UIButton> buttonYes;
  Outlet<platform::ui::UIButton> buttonNo;
  bool addEquipmentAvailable = false;
  Outlet<platform::ui::UILabel> lblProductCategoryTitle;
  Outlet<platform::ui::UILabel> lblProdductLineTitle;
  Outlet<platform::ui::UILabel> lblManufactureTitle;
  Outlet<platform::ui::UILabel> lblModelTitle;
  Outlet<platform::ui::UIImageView> optionOneImageView;
  Outlet<platform::ui::UIImageView> optionTwoImageView;
  // The panel's close control and its two option rows.
  Outlet<platform::ui::UIImageView> closeCheckInViewIcon;
  Outlet<platform::ui::UIView> checkInOptionView;
  Outlet<platform::ui::UIView> addEquipmentOptionView;
  // A unit was added from the no-match panel: the field's text is looked up again on return.
  bool lookUpOnReturn = false;

  // Before the push: the company and criterion of the look-ups, and the screen's name.
  void configure(const std::optional<std::string>& companyId,
                 std::optional<SearchCriteriaOptions> searchCriteriaOption);

  // --- Life cycle ---
  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // Whatever is asked: "Search Results" with the back and menu buttons.
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;
  void networkIsReachable();
  void networkIsNotReachable() { networkIsReachable(); }
  void offlineSyncUpdate();

  // --- Panel actions ---
  void checkInAnyway();
  void addNewEquipment();
  void goToProductCategorySearch() { goToProductSearch(SearchCriteriaOptions::ProductCategories); }
  void goToProductLineSearch() { goToProductSearch(SearchCriteriaOptions::ProductLine); }
  void goToManufactureSearch() { goToProductSearch(SearchCriteriaOptions::Manufacturer); }
  void goToModelSearch() { goToProductSearch(SearchCriteriaOptions::Model); }
  void removeSerialNumberCheckInView();

  // --- SearchViewPresenterOutput ---
  void showLoader() override;
  void hideLoader() override;
  void showBarcodeNoMatch(const std::string& barcode) override;
  void showSerialNumberNoMatch(const std::string& serialNumber) override;
  void showFailurePopup(const std::string& title, const std::string& message) override;
  void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                             const std::string& serialNo) override;
  void showEquipmentsByCustomer(const std::string& companyId,
                                const std::string& customerNo) override;

 private:
  std::shared_ptr<SearchViewController> sharedScreen();
  void setUpPanel();
  // The two no-match panels differ only in the message shown to a user who may add equipment.
  void showNoMatch(const std::string& message, const std::string& searched);
  void goToProductSearch(SearchCriteriaOptions criterion);
  void logEvent(const std::string& name) const;
  void addObservers();
  void wireActions();
};

// Wires the screen's interactor, presenter and router.
class SearchViewConfigurator {
 public:
  static SearchViewConfigurator& shared();
  void configure(SearchViewController& viewController);

 private:
  SearchViewConfigurator() = default;
};

}  // namespace tallowmere
