#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {
class UIScrollView;
class UITableView;
class UIView;
class UIWindow;
}  // namespace platform::ui

namespace platform::ui::frontend {

// Something on screen a person can act on; the front end numbers them in z-order.
struct Actionable {
  enum class Kind { button, textField, picker, table, control, tappable };

  Kind kind;
  std::shared_ptr<UIView> view;
  // Where a tap goes, in window coordinates: the middle of the part that shows, or another point
  // of it that nothing covers.
  CGPoint touchPoint;
  // A tap there would land on another view (an alert, an overlay).
  bool covered = false;
  // Outside the visible part of a scroll view's content: scrolling `scrollView` brings it in.
  bool outOfSight = false;
  std::shared_ptr<UIScrollView> scrollView;
};

// What can be acted on in the window's visible tree, in z-order: buttons, text fields, pickers,
// tables, other controls and views with gesture recognisers. Views that can't take touches
// (interaction off, hidden, faded out, clipped away) are left out with everything inside them;
// what a scroll view (not a table) holds beyond its visible part is listed out of sight.
std::vector<Actionable> findActionables(UIWindow& window);

// One item as the list names it: "[Count] (disabled)", "text field, empty", "table, rows 1-9 of
// 40".
std::string describe(const Actionable& item);

// The numbered list as the front end prints it: " 3 [Count]", " 4 text field \"abc\" (editing)",
// tables with their rows in view beneath them ("row 2 \"Loader\""), " 9 [Reset] (out of sight
// below)".
std::string formatActionList(const std::vector<Actionable>& items);

// Rows are numbered from 1 through all sections, as the list shows them.
int rowNumber(UITableView& table, const IndexPath& indexPath);
std::optional<IndexPath> indexPathForRowNumber(UITableView& table, int number);

// Where an out-of-sight item lies: "below" or "above" the visible part of its scroll view.
std::string whereOutOfSight(const Actionable& item);

}  // namespace platform::ui::frontend
