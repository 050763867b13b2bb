#include "platform/ui/testing/InputTesting.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui::testing {
namespace {

bool startEditing(const std::shared_ptr<UITextField>& field) {
  if (!field) return false;
  if (field->isEditing()) return true;
  tap(field);
  return field->isEditing();
}

}  // namespace

bool typeText(const std::shared_ptr<UITextField>& field, std::string_view text) {
  if (!startEditing(field)) return false;
  for (std::size_t at = 0, count = utf8::characterCount(text); at < count; ++at) {
    field->insertText(utf8::slice(text, at, 1));
  }
  return true;
}

bool paste(const std::shared_ptr<UITextField>& field, std::string_view text) {
  return startEditing(field) && field->insertText(text);
}

bool replace(const std::shared_ptr<UITextField>& field, NSRange range, std::string_view text) {
  return startEditing(field) && field->replaceCharacters(range, text);
}

bool deleteBackward(const std::shared_ptr<UITextField>& field, int times) {
  if (!startEditing(field)) return false;
  for (int i = 0; i < times; ++i) field->deleteBackward();
  return true;
}

bool tapClear(const std::shared_ptr<UITextField>& field) {
  return field && field->window() != nullptr && field->tapClearButton();
}

bool pressReturn(const std::shared_ptr<UITextField>& field) {
  return field && field->pressReturn();
}

bool endEditing() {
  auto window = UIApplication::shared().keyWindow();
  return window && window->endEditing(true);
}

bool scrollTo(const std::shared_ptr<UITableView>& table, const IndexPath& indexPath) {
  if (!table || indexPath.row < 0 || indexPath.row >= table->numberOfRows(indexPath.section)) {
    return false;
  }
  table->scrollToRow(indexPath, UITableView::ScrollPosition::top, false);
  drain();
  return true;
}

bool selectRow(const std::shared_ptr<UITableView>& table, const IndexPath& indexPath) {
  if (!table || indexPath.row < 0 || indexPath.row >= table->numberOfRows(indexPath.section)) {
    return false;
  }
  table->scrollToRow(indexPath, UITableView::ScrollPosition::none, false);
  auto cell = table->cellForRow(indexPath);
  return cell && tap(cell).reached;
}

bool spinPicker(const std::shared_ptr<UIPickerView>& picker, int row, int component) {
  return picker && picker->spinToRow(row, component);
}

bool selectDropDownRow(int index) {
  auto list = DropDown::visibleDropDown();
  auto table = list ? list->tableView() : nullptr;
  return table && selectRow(table, {0, index});
}

}  // namespace platform::ui::testing
