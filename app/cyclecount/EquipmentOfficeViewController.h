#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/EquipmentOffice.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "app/ui/SearchView.h"
#include "platform/ui/UITableView.h"

namespace platform::ui {
class NibBuilder;
}

namespace tallowmere {

// The equipment offices a cycle count can run against, searchable by description. A tap stores
// the office in the user defaults and goes back; the opener reads it from there.
class EquipmentOfficeViewController : public MainViewController,
                                      public platform::ui::UITableViewDataSource,
                                      public platform::ui::UITableViewDelegate,
                                      public SearchViewDelegate,
                                      public platform::ui::UITextFieldDelegate {
 public:
  using Office = EquipmentOffice::EquipmentList;

  // The scene "EquipmentOfficeViewController" of the storyboard "TabBar"; a plain controller
  // when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, EquipmentOfficeViewController& screen);
  std::string_view className() const override { return "Tallowmere.EquipmentOfficeViewController"; }

  Outlet<platform::ui::UITableView> tableView;
  Outlet<SearchView> searchView;
  std::vector<Office> equipmentOfficeList;
  std::vector<Office> filteredOfficeList;
  std::optional<Office> selectedEquipmentOffice;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

  int numberOfRowsInSection(platform::ui::UITableView& table, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& table, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& table,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& table,
                      const platform::ui::IndexPath& indexPath) override;

  void didClearSearch(platform::ui::UITextField& textField) override;
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;

 private:
  std::shared_ptr<EquipmentOfficeViewController> self();
  // The offices whose description holds the text (all for an empty text), then the list again.
  void filter(const std::string& text);
};

}  // namespace tallowmere
