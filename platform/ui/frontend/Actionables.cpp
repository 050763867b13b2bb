/*
 * Lists what a person could act on in a window as numbered lines of text, and converts between a
 * table's index paths and flat row numbers. findActionables walks the view tree in drawing order
 * through collect, which carries a Clip of what is visible and what scrolling could reveal. Each
 * view that has a kind becomes an Actionable with a tap point, marked covered or out of sight
 * where that applies. describe builds a line for each kind from titles, texts, named images and
 * nearby labels, and formatActionList numbers the lines and lists each table's visible rows.
 */
#include "platform/ui/frontend/Actionables.h"

#include <algorithm>
#include <functional>

#include "platform/text/VisibleText.h"
#include "platform/ui/HitTestProbe.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/ImageLabel.h"
#include "platform/ui/frontend/ViewWalk.h"

namespace platform::ui::frontend {
namespace {

// A quoted text keeps to its item's line.
std::string inQuotes(const std::string& value) {
  return "\"" + text::visibleText(value, text::LineBreaks::show) + "\"";
}

// A view of its own kind made tappable (a label switch) that says what state it is in and draws
// all inside it.
bool isCompositeControl(const UIView& view) {
  const auto& recognizers = view.gestureRecognizers();
  // All four must hold: the view is neither a control nor a table cell, it has subviews and
  // non-empty debug details, and at least one recognizer is enabled.
  return dynamic_cast<const UIControl*>(&view) == nullptr &&
         dynamic_cast<const UITableViewCell*>(&view) == nullptr && !view.subviews().empty() &&
         !view.debugDetails().empty() &&
         std::any_of(recognizers.begin(), recognizers.end(),
                     [](const auto& recognizer) { return recognizer->isEnabled(); });
}

// The texts shown inside a view, quoted, in drawing order; a switch inside says its state.
std::string textsInside(const UIView& view) {
  std::string texts;
  std::function<void(const UIView&)> collect = [&](const UIView& current) {
    if (!isShown(current)) return;
    // A nested composite view is given by its class name and details rather than its texts; the
    // view being described is excluded, so that call still reads the texts inside it.
    if (&current != &view && isCompositeControl(current)) {
      texts += (texts.empty() ? "" : " ") + std::string(current.className()) + " " +
               current.debugDetails();
      return;
    }
    if (auto text = current.displayedText(); text && !text->empty()) {
      texts += (texts.empty() ? "" : " ") + inQuotes(*text);
    }
    for (const auto& subview : subviewsInDrawingOrder(current)) collect(*subview);
  };
  collect(view);
  return texts;
}

// The labels of the named images shown in or inside a view, in drawing order: a tick or a
// radio mark says which choice is taken.
std::string imagesInside(const UIView& view) {
  std::string images;
  std::function<void(const UIView&)> collect = [&](const UIView& current) {
    if (!isShown(current)) return;
    if (const auto* imageView = dynamic_cast<const UIImageView*>(&current)) {
      if (const auto& image = imageView->image(); image && !image->name().empty()) {
        images += (images.empty() ? "" : " ") + imageLabel(*image);
      }
    }
    for (const auto& subview : subviewsInDrawingOrder(current)) collect(*subview);
  };
  collect(view);
  return images;
}

// Texts, then images.
std::string contentsInside(const UIView& view) {
  std::string texts = textsInside(view);
  const std::string images = imagesInside(view);
  // The texts "\"Sound\"" and the image label "tick" become "\"Sound\" tick"; when either is
  // empty, the other stands alone.
  return texts.empty() ? images : images.empty() ? texts : texts + " " + images;
}

// The first named image shown in or inside a view, as its label; empty when none.
std::string imageInside(const UIView& view) {
  if (!isShown(view)) return {};
  if (const auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
    if (const auto& image = imageView->image(); image && !image->name().empty()) {
      return imageLabel(*image);
    }
  }
  for (const auto& subview : subviewsInDrawingOrder(view)) {
    if (auto name = imageInside(*subview); !name.empty()) return name;
  }
  return {};
}

// Calls `visit` for every shown label near `view` (in the tree of its superview's superview, a
// row's or a box's), the view's own labels left out.
void forNearbyLabels(const UIView& view, const std::function<void(const UILabel&)>& visit) {
  const UIView* area = &view;
  // Climbs at most two levels, and stops sooner at the top of the tree.
  for (int up = 0; up < 2 && area->superview(); ++up) area = area->superview().get();
  std::function<void(const UIView&)> walk = [&](const UIView& current) {
    if (&current == &view || !isShown(current)) return;
    if (const auto* label = dynamic_cast<const UILabel*>(&current)) visit(*label);
    for (const auto& subview : subviewsInDrawingOrder(current)) walk(*subview);
  };
  walk(*area);
}

// What a person reads as a control's caption: the nearest text left of it on its line, else the
// title just above it.
std::string captionOf(const UIView& view) {
  constexpr CGFloat titleGap = 30;
  const CGRect rect = frameInWindow(view);
  std::string beside, above;
  CGFloat besideEnd = -1, aboveEnd = -1;
  forNearbyLabels(view, [&](const UILabel& label) {
    const auto text = label.displayedText();
    if (!text || text->empty()) return;
    const CGRect place = frameInWindow(label);
    // A label is on the same line when the vertical ranges overlap.
    const bool sameLine = place.minY() < rect.maxY() && place.maxY() > rect.minY();
    // Only labels ending at or left of the control's left edge count, with 1 point of slack, and
    // the rightmost of them wins. A label spanning x 16 to 100 beside a switch at x 300 qualifies.
    if (sameLine && place.maxX() <= rect.minX() + 1 && place.maxX() > besideEnd) {
      besideEnd = place.maxX();
      beside = *text;
    }
    const bool overIt = place.minX() < rect.maxX() && place.maxX() > rect.minX();
    // A title must overlap the control horizontally and end no more than titleGap (30) points
    // above its top; the lowest such label wins.
    if (overIt && place.maxY() <= rect.minY() + 1 && place.maxY() >= rect.minY() - titleGap &&
        place.maxY() > aboveEnd) {
      aboveEnd = place.maxY();
      above = *text;
    }
  });
  return beside.empty() ? above : beside;
}

// The texts a see-through button lies over, as a box made tappable as a whole shows them.
std::string textsBehind(const UIView& button) {
  const CGRect rect = frameInWindow(button);
  std::string texts;
  forNearbyLabels(button, [&](const UILabel& label) {
    const auto text = label.displayedText();
    // A label counts only when its middle lies inside the button's frame.
    if (!text || text->empty() || !rect.contains(frameInWindow(label).mid())) return;
    texts += (texts.empty() ? "" : " ") + *text;
  });
  return texts;
}

std::optional<Actionable::Kind> kindOf(const UIView& view) {
  using Kind = Actionable::Kind;
  // Tests run in this order, so a view takes the first kind it matches; control and tappable only
  // catch views that match none of the earlier tests.
  if (dynamic_cast<const UIButton*>(&view) != nullptr) return Kind::button;
  if (dynamic_cast<const UITextField*>(&view) != nullptr) return Kind::textField;
  if (dynamic_cast<const UIPickerView*>(&view) != nullptr) return Kind::picker;
  if (dynamic_cast<const UITableView*>(&view) != nullptr) return Kind::table;
  if (dynamic_cast<const UIControl*>(&view) != nullptr) return Kind::control;
  const auto& recognizers = view.gestureRecognizers();
  if (std::any_of(recognizers.begin(), recognizers.end(),
                  [](const auto& recognizer) { return recognizer->isEnabled(); })) {
    return Kind::tappable;
  }
  return std::nullopt;
}

// Where a tap on the showing part of a view reaches it: its middle, else the first point of a
// grid over it that nothing covers (a backdrop half under a panel); nothing when all are covered.
std::optional<CGPoint> uncoveredPoint(UIWindow& window, const UIView& view, const CGRect& showing) {
  auto reaches = [&](CGPoint point) {
    const HitTestProbe probe;
    auto hit = window.hitTest(point);
    return hit && hit->isDescendant(view);
  };
  if (reaches(showing.mid())) return showing.mid();
  // An 8 by 8 grid of cell centres, scanned row by row: for a showing rect of (0, 0, 80, 40), the
  // first point tried is (5, 2.5).
  constexpr int steps = 8;
  for (int row = 0; row < steps; ++row) {
    for (int column = 0; column < steps; ++column) {
      const CGPoint point{showing.origin.x + showing.size.width * (column + 0.5) / steps,
                          showing.origin.y + showing.size.height * (row + 0.5) / steps};
      if (reaches(point)) return point;
    }
  }
  return std::nullopt;
}

// Buttons, pickers and views of their own kind draw everything inside them themselves.
bool actsAsAWhole(Actionable::Kind kind, const UIView& view) {
  return kind == Actionable::Kind::button || kind == Actionable::Kind::picker ||
         (kind == Actionable::Kind::tappable && isCompositeControl(view));
}

// What of the window a view's subtree may show in: the visible clip, and inside a scroll view
// (not a table) the whole of its content, which scrolling brings into sight.
struct Clip {
  CGRect visible;
  std::optional<CGRect> reachable;
  std::shared_ptr<UIScrollView> scrollView;
};

Clip clipInside(const std::shared_ptr<UIView>& view, const CGRect& rect, const Clip& outer) {
  Clip inner = outer;
  // A clipping view narrows both the visible and the reachable area to its frame.
  if (view->clipsToBounds()) {
    inner.visible = intersection(outer.visible, rect);
    if (inner.reachable) inner.reachable = intersection(*inner.reachable, rect);
  }
  auto scroll = std::dynamic_pointer_cast<UIScrollView>(view);
  // Tables and scroll views that cannot scroll add no reachable area, so a table's off-screen rows
  // are not listed here as separate items.
  if (scroll && !std::dynamic_pointer_cast<UITableView>(view) && scroll->isScrollEnabled()) {
    const CGSize size = scroll->contentSize();
    // With the view at y 100 and height 400, offset y 200, content height 1000 and bottom inset
    // 50, the content rect starts at y -100 and is 1050 tall.
    const CGRect content{rect.minX() - scroll->contentOffset().x,
                         rect.minY() - scroll->contentOffset().y,
                         std::max(size.width, rect.width()),
                         std::max(size.height + scroll->contentInset().bottom, rect.height())};
    const CGRect around = outer.reachable ? *outer.reachable : outer.visible;
    // Horizontally bounded by the surrounding area and the content; vertically it covers the whole
    // content, so anything above or below can be scrolled into sight.
    inner.reachable =
        CGRect{std::max(around.minX(), content.minX()), content.minY(),
               std::min(around.maxX(), content.maxX()) - std::max(around.minX(), content.minX()),
               content.height()};
    inner.scrollView = scroll;
  }
  return inner;
}

void collect(UIWindow& window, const std::shared_ptr<UIView>& view, const Clip& clip,
             std::vector<Actionable>& items) {
  // Hidden and non-interactive views are dropped with their whole subtree.
  if (!isShown(*view) || !view->isUserInteractionEnabled()) return;
  const CGRect rect = frameInWindow(*view);
  const CGRect showing = intersection(rect, clip.visible);
  // A view counts as reachable only when none of it shows yet it lies within a scroll view's
  // content.
  const bool reachable =
      showing.isEmpty() && clip.reachable && !intersection(rect, *clip.reachable).isEmpty();
  const auto kind = kindOf(*view);
  if (kind && !showing.isEmpty()) {
    const auto point = uncoveredPoint(window, *view, showing);
    // If no grid point reaches the view, it is marked covered and its tap point falls back to the
    // middle of the part that shows.
    items.push_back({*kind, view, point.value_or(showing.mid()), !point, false, nullptr});
  } else if (kind && reachable) {
    // Items out of sight keep their frame's middle and the scroll view, which whereOutOfSight
    // compares against.
    items.push_back({*kind, view, rect.mid(), false, true, clip.scrollView});
  }
  // Views that act as a whole hide their subviews from the list.
  if (kind && actsAsAWhole(*kind, *view)) return;
  const Clip inner = clipInside(view, rect, clip);
  for (const auto& subview : subviewsInDrawingOrder(*view)) collect(window, subview, inner, items);
}

std::string describeButton(const UIButton& button) {
  // The label comes from the first non-empty source: title, own image when there is no title, an
  // image inside, texts behind the button, then the class name.
  std::string label = button.currentTitle().value_or("");
  if (auto image = button.currentImage(); image && label.empty()) label = imageLabel(*image);
  if (label.empty()) label = imageInside(button);
  if (label.empty()) label = textsBehind(button);
  if (label.empty()) label = "UIButton";
  std::string text = "[" + label + "]";
  if (!button.isEnabled()) text += " (disabled)";
  if (button.isSelected()) text += " (selected)";
  return text;
}

std::string describeTextField(const UITextField& field) {
  std::string text = "text field";
  if (auto shown = field.displayedText()) {
    text += " " + inQuotes(*shown);
  } else {
    text += ", empty";
    if (field.placeholder()) text += ", placeholder " + inQuotes(*field.placeholder());
  }
  if (field.isEditing()) text += " (editing)";
  if (!field.isEnabled()) text += " (disabled)";
  return text;
}

std::string describePicker(UIPickerView& picker) {
  std::string text = "picker";
  // Each component shows its selected row's title, which is blank when that row is not among the
  // shown titles. Rows are numbered from 1, as in "picker \"Easy\" (row 2 of 3), \"Red\" (row 1 of
  // 5)".
  for (int component = 0; component < picker.numberOfComponents(); ++component) {
    const int selected = picker.selectedRow(component);
    std::string title;
    for (const auto& [row, shown] : picker.shownTitles(component)) {
      if (row == selected) title = shown;
    }
    text += (component == 0 ? " " : ", ") + inQuotes(title) + " (row " +
            std::to_string(selected + 1) + " of " +
            std::to_string(picker.numberOfRowsInComponent(component)) + ")";
  }
  return text;
}

int totalRows(UITableView& table) {
  int total = 0;
  for (int section = 0; section < table.numberOfSections(); ++section) {
    total += table.numberOfRows(section);
  }
  return total;
}

std::string describeTable(UITableView& table) {
  const int total = totalRows(table);
  auto visible = table.indexPathsForVisibleRows();
  if (total == 0) return "table, no rows";
  if (visible.empty()) return "table, " + std::to_string(total) + " rows";
  // The first and last visible rows give the range, as in "table, rows 4-9 of 20".
  return "table, rows " + std::to_string(rowNumber(table, visible.front())) + "-" +
         std::to_string(rowNumber(table, visible.back())) + " of " + std::to_string(total);
}

std::string describeRows(UITableView& table) {
  std::string lines;
  for (const auto& cell : table.visibleCells()) {
    auto indexPath = table.indexPathForCell(*cell);
    if (!indexPath || !isShown(*cell)) continue;
    // Five spaces indent the rows under their table's line, and the numbers run on across
    // sections.
    lines += "     row " + std::to_string(rowNumber(table, *indexPath));
    if (auto contents = contentsInside(*cell); !contents.empty()) lines += " " + contents;
    if (table.indexPathForSelectedRow() == indexPath) lines += " (selected)";
    lines += "\n";
  }
  return lines;
}

// A switch or a segmented control: its caption, then its state.
std::string describeStateful(const UIView& view) {
  std::string text(view.className());
  if (const auto caption = captionOf(view); !caption.empty()) text += " " + inQuotes(caption) + ":";
  if (const auto details = view.debugDetails(); !details.empty()) text += " " + details;
  return text;
}

}  // namespace

std::string describe(const Actionable& item) {
  UIView& view = *item.view;
  switch (item.kind) {
    case Actionable::Kind::button:
      return describeButton(static_cast<UIButton&>(view));
    case Actionable::Kind::textField:
      return describeTextField(static_cast<UITextField&>(view));
    case Actionable::Kind::picker:
      return describePicker(static_cast<UIPickerView&>(view));
    case Actionable::Kind::table:
      return describeTable(static_cast<UITableView&>(view));
    case Actionable::Kind::control:
      return describeStateful(view);
    case Actionable::Kind::tappable: {
      // A composite tappable view is described like a control, by its caption and state.
      if (isCompositeControl(view)) return describeStateful(view);
      const std::string contents = contentsInside(view);
      return std::string(view.className()) + (contents.empty() ? "" : " " + contents);
    }
  }
  return {};
}

std::vector<Actionable> findActionables(UIWindow& window) {
  std::vector<Actionable> items;
  // The walk starts with the window's bounds visible and nothing reachable; when sharedView gives
  // nothing, the list is empty.
  if (auto self = window.sharedView()) collect(window, self, {window.bounds(), {}, {}}, items);
  return items;
}

std::string formatActionList(const std::vector<Actionable>& items) {
  std::string list;
  for (std::size_t at = 0; at < items.size(); ++at) {
    std::string number = std::to_string(at + 1);
    // Numbers are padded to two characters, " 7" and "12"; from 100 on they are not padded.
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    list += number + " " + describe(items[at]) + (items[at].covered ? " (covered)" : "");
    if (items[at].outOfSight) list += " (out of sight " + whereOutOfSight(items[at]) + ")";
    list += "\n";
    if (items[at].kind == Actionable::Kind::table) {
      list += describeRows(static_cast<UITableView&>(*items[at].view));
    }
  }
  return list;
}

std::string whereOutOfSight(const Actionable& item) {
  if (!item.scrollView) return "";
  const CGRect visible = frameInWindow(*item.scrollView);
  // An item whose top is at or below the scroll view's bottom edge is "below", and any other is
  // "above".
  return frameInWindow(*item.view).minY() >= visible.maxY() ? "below" : "above";
}

int rowNumber(UITableView& table, const IndexPath& indexPath) {
  // With sections of 3 and 5 rows, section 1 row 2 is 2 + 1 + 3 = 6.
  int number = indexPath.row + 1;
  for (int section = 0; section < indexPath.section; ++section) {
    number += table.numberOfRows(section);
  }
  return number;
}

std::optional<IndexPath> indexPathForRowNumber(UITableView& table, int number) {
  if (number < 1) return std::nullopt;
  int before = 0;
  for (int section = 0; section < table.numberOfSections(); ++section) {
    const int rows = table.numberOfRows(section);
    // The inverse of rowNumber: for number 6 with sections of 3 and 5 rows, section 0 is passed,
    // and 6 <= 8 gives section 1, row 6 - 3 - 1 = 2. Numbers below 1 or past the total give
    // nothing.
    if (number <= before + rows) return IndexPath{section, number - before - 1};
    before += rows;
  }
  return std::nullopt;
}

}  // namespace platform::ui::frontend
