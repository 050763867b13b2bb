/*
 * Drives text fields, tables, pickers, drop-downs and page controllers as a person would, draining
 * the main queue after each step so the next step sees settled state. Text actions first put the
 * field into editing by tapping it if needed. Most functions return false when the target is null
 * or out of range, or when the action reports failure.
 */
#include "platform/ui/testing/InputTesting.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui::testing {
namespace {

// Taps only a field that isn't already editing, and reports whether the tap made it edit.
bool startEditing(const std::shared_ptr<UITextField>& field) {
  if (!field) return false;
  if (field->isEditing()) return true;
  tap(field);
  return field->isEditing();
}

// A person's next step comes after the main queue has had its turn.
bool settled(bool done) {
  drain();
  return done;
}

}  // namespace

bool typeText(const std::shared_ptr<UITextField>& field, std::string_view text) {
  if (!startEditing(field)) return false;
  // Inserts one character at a time, counted as characters rather than bytes, draining after each,
  // so per-keystroke handlers see every step.
  for (std::size_t at = 0, count = utf8::characterCount(text); at < count; ++at) {
    field->insertText(utf8::slice(text, at, 1));
    drain();
  }
  return true;
}

bool paste(const std::shared_ptr<UITextField>& field, std::string_view text) {
  return startEditing(field) && settled(field->insertText(text));
}

bool replace(const std::shared_ptr<UITextField>& field, NSRange range, std::string_view text) {
  return startEditing(field) && settled(field->replaceCharacters(range, text));
}

bool deleteBackward(const std::shared_ptr<UITextField>& field, int times) {
  if (!startEditing(field)) return false;
  for (int i = 0; i < times; ++i) {
    field->deleteBackward();
    drain();
  }
  return true;
}

bool tapClear(const std::shared_ptr<UITextField>& field) {
  // The clear button is tapped only for a field that is in a window.
  return field && field->window() != nullptr && settled(field->tapClearButton());
}

bool pressReturn(const std::shared_ptr<UITextField>& field) {
  return field && settled(field->pressReturn());
}

bool endEditing() {
  auto window = UIApplication::shared().keyWindow();
  return window && settled(window->endEditing(true));
}

bool scrollTo(const std::shared_ptr<UITableView>& table, const IndexPath& indexPath) {
  // A row outside its section's count is refused before any scrolling.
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
  // Scrolls the row into view without animation so its cell exists, then taps the cell; success
  // means the tap reached it.
  table->scrollToRow(indexPath, UITableView::ScrollPosition::none, false);
  auto cell = table->cellForRow(indexPath);
  return cell && settled(tap(cell).reached);
}

bool spinPicker(const std::shared_ptr<UIPickerView>& picker, int row, int component) {
  return picker && settled(picker->spinToRow(row, component));
}

bool selectDropDownRow(int index) {
  auto list = DropDown::visibleDropDown();
  auto table = list ? list->tableView() : nullptr;
  // Drop-down rows are all in section 0 of the visible drop-down's table.
  return table && selectRow(table, {0, index});
}

bool swipePage(const std::shared_ptr<UIPageViewController>& pages, bool forward) {
  using Direction = UIPageViewController::NavigationDirection;
  if (!pages || !pages->swipe(forward ? Direction::forward : Direction::reverse)) return false;
  // Advances time by the transition duration so the page change finishes before this returns.
  advance(UIViewController::transitionDuration);
  return true;
}

}  // namespace platform::ui::testing
