#pragma once

#include <memory>
#include <vector>

#include "app/settings/SettingItem.h"
#include "app/settings/SettingsViewProtocols.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

// The delegate of the service URL and tenant code fields, and the data source of the settings
// list ("Configure Printer", "Test Print"), whose rows do nothing when picked.
class SettingsViewInteractor final : public SettingsViewControllerOutput,
                                     public platform::ui::UITextFieldDelegate,
                                     public platform::ui::UITableViewDataSource,
                                     public platform::ui::UITableViewDelegate {
 public:
  SettingsViewInteractor();

  std::shared_ptr<SettingsViewInteractorOutput> output;
  std::vector<SettingItem> settingItems;
  std::weak_ptr<platform::ui::UITableView> tableView;

  // --- Fields ---
  void textFieldDidBeginEditing(platform::ui::UITextField& textField) override;
  void textFieldDidEndEditing(platform::ui::UITextField& textField) override;
  bool textFieldShouldReturn(platform::ui::UITextField& textField) override;

  // --- List ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;

 private:
  void makeActive(platform::ui::UITextField& textField);
};

}  // namespace tallowmere
