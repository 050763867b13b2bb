#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/search/SearchCriteriaOptions.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "app/ui/SearchView.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"

namespace platform::ui {
class NibBuilder;
}

namespace tallowmere {

class SearchCriteriaView;

// A product the picker lists: its code and what the row shows.
struct ProductInfo {
  std::string name;
  std::string description;
  bool operator==(const ProductInfo&) const = default;
};

// The product picker of a check-in: the server's product categories, product lines,
// manufacturers or models matching what the user types; a picked one launches the forms engine
// for the serial number that matched no unit, with that product.
class ProductForSerialNumberViewController : public MainViewController,
                                             public platform::ui::UITableViewDataSource,
                                             public platform::ui::UITableViewDelegate,
                                             public platform::ui::UITextFieldDelegate,
                                             public SearchViewDelegate {
 public:
  // The scene "ProductForSerialNumberViewController" of the storyboard "TabBar"; a plain
  // controller when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, ProductForSerialNumberViewController& screen);
  std::string_view className() const override {
    return "Tallowmere.ProductForSerialNumberViewController";
  }

  Outlet<platform::ui::UITableView> productTableView;
  std::vector<ProductInfo> productList;
  std::vector<ProductInfo> filteredProductList;
  Outlet<SearchView> searchView;
  platform::operations::ProcedureQueue procedureQueur;
  Outlet<SearchCriteriaView> searchCriteriaView;
  SearchCriteriaOptions searchCriteriaOption = SearchCriteriaOptions::ProductCategories;
  std::string serialNumber;
  int autoCharLimit = 1;
  bool requestToServer = false;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Whatever is asked: the criterion's title with the back button only.
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;
  std::string screenTitle() const;

  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  void didClearSearch(platform::ui::UITextField& textField) override;

  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;

  void loadAutoCharLimit();
  void fetchProductList(const std::string& searchText);
  // On the main queue; `superseded` when a newer request was still queued as the answer came.
  void handleProductListAnswer(const platform::json::Value& json, int statusCode, bool superseded);
  void parseProductList(const platform::json::Value& json);
  void showProductList();

 private:
  std::shared_ptr<ProductForSerialNumberViewController> sharedScreen();
  void cancelPendingWork();
  void reloadLater();
};

}  // namespace tallowmere
