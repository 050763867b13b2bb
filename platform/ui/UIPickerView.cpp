/*
 * Caches per-component row counts from the data source and keeps one selected row per component.
 * ensureCounts fills the cache lazily and reloadAllComponents drops it. Each layout pass lists,
 * for every component, the titles of the rows within rowsAroundSelection of the selection, asking
 * the delegate. spinToRow stands for a user spin: it selects, refreshes the titles and tells the
 * delegate.
 */
#include "platform/ui/UIPickerView.h"

#include <algorithm>

#include "platform/ui/UIWindow.h"

namespace platform::ui {

UIPickerView::UIPickerView(CGRect frame) : UIView(frame) {}

void UIPickerView::setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // A new data source drops the cached counts; they are asked again on next use.
  reloadAllComponents();
}

void UIPickerView::setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  setNeedsLayout();
}

void UIPickerView::ensureCounts() {
  // Counts are asked only once until reloadAllComponents clears them.
  if (rowCounts_) return;
  auto dataSource = this->dataSource();
  rowCounts_ = ItemCounts::ask(
      [&] { return dataSource ? dataSource->numberOfComponents(*this) : 0; },
      [&](int component) { return dataSource->numberOfRowsInComponent(*this, component); });
  auto components = static_cast<std::size_t>(rowCounts_->groups());
  // Selections survive a reload: existing components keep their row, clamped to the new count, and
  // new components start at 0. Example: row 7 in a component now holding 5 rows becomes 4; with no
  // rows it becomes 0.
  selected_.resize(components, 0);
  for (std::size_t component = 0; component < components; ++component) {
    selected_[component] = std::clamp(
        selected_[component], 0, std::max(0, rowCounts_->items(static_cast<int>(component)) - 1));
  }
  titles_.resize(components);
}

int UIPickerView::numberOfComponents() {
  ensureCounts();
  return rowCounts_->groups();
}

int UIPickerView::numberOfRowsInComponent(int component) {
  ensureCounts();
  return rowCounts_->items(component);
}

void UIPickerView::reloadAllComponents() {
  rowCounts_.reset();
  setNeedsLayout();
}

int UIPickerView::selectedRow(int component) {
  // -1 when the component has no rows.
  if (numberOfRowsInComponent(component) == 0) return -1;
  return selected_[static_cast<std::size_t>(component)];
}

void UIPickerView::selectRow(int row, int component, bool animated) {
  (void)animated;
  int rows = numberOfRowsInComponent(component);
  // Rows out of range are ignored.
  if (row < 0 || row >= rows) return;
  selected_[static_cast<std::size_t>(component)] = row;
  setNeedsLayout();
}

std::vector<std::pair<int, std::string>> UIPickerView::shownTitles(int component) {
  if (component < 0 || component >= numberOfComponents()) return {};
  return titles_[static_cast<std::size_t>(component)];
}

bool UIPickerView::spinToRow(int row, int component) {
  if (window() == nullptr || isHidden()) return false;
  int rows = numberOfRowsInComponent(component);
  if (row < 0 || row >= rows) return false;
  // The strong reference keeps this view alive through the delegate call, even if the delegate
  // drops its own references.
  auto keepAlive = sharedView();
  selected_[static_cast<std::size_t>(component)] = row;
  showTitles();
  if (auto delegate = this->delegate()) delegate->didSelectRow(*this, row, component);
  return true;
}

void UIPickerView::showTitles() {
  auto delegate = this->delegate();
  int components = numberOfComponents();
  for (int component = 0; component < components; ++component) {
    auto& shown = titles_[static_cast<std::size_t>(component)];
    shown.clear();
    // Without a delegate every component shows no titles.
    if (!delegate) continue;
    int rows = numberOfRowsInComponent(component);
    int selected = selected_[static_cast<std::size_t>(component)];
    // Example: were rowsAroundSelection 2, with 10 rows and row 1 selected, rows 0 to 3 are
    // listed.
    for (int row = std::max(0, selected - rowsAroundSelection);
         row < std::min(rows, selected + rowsAroundSelection + 1); ++row) {
      // A missing title is listed as an empty string.
      shown.emplace_back(row, delegate->titleForRow(*this, row, component).value_or(""));
    }
  }
}

void UIPickerView::layoutSubviews() {
  UIView::layoutSubviews();
  showTitles();
}

std::string UIPickerView::debugDetails() const {
  std::string details;
  for (std::size_t component = 0; component < titles_.size(); ++component) {
    for (const auto& [row, title] : titles_[component]) {
      // Only the selected row's title is reported, and only when it is among the listed titles.
      if (row != selected_[component]) continue;
      if (!details.empty()) details += ' ';
      details += "selected=\"" + title + "\"";
    }
  }
  return details;
}

}  // namespace platform::ui
