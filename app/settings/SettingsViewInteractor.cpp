/*
 * Handles the two connection fields and the settings list for the screen. Every field event is
 * reported to the presenter as the active field, and the list serves the fixed items in
 * settingItems.
 */
#include "app/settings/SettingsViewInteractor.h"

#include "app/ui/ListCells.h"
#include "app/ui/TableBackgroundState.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

SettingsViewInteractor::SettingsViewInteractor()
    : settingItems{{"Configure Printer"}, {"Test Print"}} {}

void SettingsViewInteractor::makeActive(ui::UITextField& textField) {
  // shared_from_this needs the field to be owned by a shared_ptr; with no output the event is
  // dropped.
  if (output)
    output->presentActiveTextField(
        std::static_pointer_cast<ui::UITextField>(textField.shared_from_this()));
}

void SettingsViewInteractor::textFieldDidBeginEditing(ui::UITextField& textField) {
  makeActive(textField);
}

void SettingsViewInteractor::textFieldDidEndEditing(ui::UITextField& textField) {
  // Resigns before reporting here, but textFieldShouldReturn reports first; both end with the
  // field reported and the keyboard gone.
  textField.resignFirstResponder();
  makeActive(textField);
}

bool SettingsViewInteractor::textFieldShouldReturn(ui::UITextField& textField) {
  makeActive(textField);
  textField.resignFirstResponder();
  return true;
}

int SettingsViewInteractor::numberOfSections(ui::UITableView& table) {
  const auto shared = std::static_pointer_cast<ui::UITableView>(table.shared_from_this());
  // With no items the table gets the noData background and zero sections; otherwise one section
  // holds every item.
  setBackgroundState(
      shared, settingItems.empty() ? TableBackgroundState::noData : TableBackgroundState::none);
  return settingItems.empty() ? 0 : 1;
}

int SettingsViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(settingItems.size());
}

std::shared_ptr<ui::UITableViewCell> SettingsViewInteractor::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SettingItemCell>(
      table.dequeueReusableCell(SettingItemCell::identifier));
  // A failed dequeue returns a fresh cell that no item has been set on.
  if (!cell) return std::make_shared<SettingItemCell>();
  // at() throws std::out_of_range for a row past the items.
  const auto& item = settingItems.at(static_cast<std::size_t>(indexPath.row));
  cell->settingItem = item;
  if (cell->titleLbl) cell->titleLbl->setText(item.title);
  cell->setupUI();
  return cell;
}

ui::CGFloat SettingsViewInteractor::heightForRowAt(ui::UITableView&, const ui::IndexPath&) {
  return ui::UITableView::automaticDimension;
}

}  // namespace tallowmere
