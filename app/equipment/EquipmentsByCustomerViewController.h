#pragma once

#include <memory>
#include <string>

#include "app/equipment/EquipmentsByCustomerViewProtocols.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class NibBuilder;
class UITableView;
}  // namespace platform::ui

namespace tallowmere {

class EquipmentsByCustomerViewInteractor;
class SearchView;

// A customer's equipment: a search bar over the list of units; a tapped unit opens its
// configuration. Openers give it the company and customer (and a search text) before pushing it.
class EquipmentsByCustomerViewController : public MainViewController,
                                           public EquipmentsByCustomerViewPresenterOutput {
 public:
  static constexpr const char* storyboardName = "TabBar";
  static constexpr const char* sceneIdentifier = "EquipmentsByCustomerViewController";

  // The scene of storyboard "TabBar"; nothing for another class.
  static std::shared_ptr<EquipmentsByCustomerViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, EquipmentsByCustomerViewController& screen);

  std::string_view className() const override {
    return "Tallowmere.EquipmentsByCustomerViewController";
  }

  Outlet<SearchView> searchView;
  Outlet<platform::ui::UITableView> tableView;
  std::shared_ptr<EquipmentsByCustomerViewRouterInput> router;
  std::shared_ptr<EquipmentsByCustomerViewInteractor> output;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

  // The list's company, customer and search text; the text shows in the field 0.5 s later.
  void setSearchContext(const std::string& companyId, const std::string& customerNo,
                        const std::string& searchText);

  // --- Presenter output ---
  void hideLoader() override;
  void showDamagedAnswer() override;
  void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                             const std::string& serialNo) override;
  std::weak_ptr<EquipmentsByCustomerViewPresenterOutput> presenterOutput();

 private:
  std::shared_ptr<EquipmentsByCustomerViewController> sharedScreen();
};

}  // namespace tallowmere
