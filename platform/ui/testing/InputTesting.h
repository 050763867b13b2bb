#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/IndexPath.h"
#include "platform/ui/NSAttributedString.h"

namespace platform::ui {
class UIPageViewController;
class UIPickerView;
class UITableView;
class UITextField;
}  // namespace platform::ui

// Typing, lists, pickers and drop-down lists, driven the way a person uses them (see UITesting.h).
// Each step lets the main queue have its turn afterwards, as the run loop would.
namespace platform::ui::testing {

// Taps the field unless it is being edited, then types `text` one character at a time; each
// keystroke goes through the delegate, which may refuse it. False when editing could not start
// (the tap was blocked, the field is disabled or its delegate said no).
bool typeText(const std::shared_ptr<UITextField>& field, std::string_view text);
// Pastes `text` over the selection as one change.
bool paste(const std::shared_ptr<UITextField>& field, std::string_view text);
// Replaces a range of characters in one change, as a paste over a selection does.
bool replace(const std::shared_ptr<UITextField>& field, NSRange range, std::string_view text);
// Presses the delete key `times` times; false when editing could not start.
bool deleteBackward(const std::shared_ptr<UITextField>& field, int times = 1);
// Taps the clear button; false when it does not show or the delegate refused.
bool tapClear(const std::shared_ptr<UITextField>& field);
// Presses the return key; false when the field is not edited or the delegate refused.
bool pressReturn(const std::shared_ptr<UITextField>& field);
// Ends editing in the key window, as the keyboard's done button does.
bool endEditing();

// Scrolls the row to the top of the table (as far as the content allows): the rows that come
// into view are asked for and shown, and the rows beyond them prefetched.
bool scrollTo(const std::shared_ptr<UITableView>& table, const IndexPath& indexPath);
// Scrolls the row into view and taps its cell; false when the row does not exist or the tap did
// not reach the cell.
bool selectRow(const std::shared_ptr<UITableView>& table, const IndexPath& indexPath);

// Turns a wheel of a picker that is on screen (in a window, or shown as the edited field's input
// view) to `row`.
bool spinPicker(const std::shared_ptr<UIPickerView>& picker, int row, int component = 0);

// Taps row `index` of the drop-down list on screen; false when none shows or it has no such row.
bool selectDropDownRow(int index);

// Swipes to the next (or previous) page and waits for the page to settle; false when there is
// no such page or the pages are not on screen.
bool swipePage(const std::shared_ptr<UIPageViewController>& pages, bool forward = true);

}  // namespace platform::ui::testing
