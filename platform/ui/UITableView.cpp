/*
 * Turns counts from the data source and heights from the delegate into the cells shown for the
 * rows in view. Counts are cached in rowCounts_ and heights in knownHeights_; both feed the cached
 * TableRowGeometry that places rows, and each cache is dropped when what it depends on changes.
 * updateVisibleCells is the hub: layout, scrolling and the queries about visible rows all run it.
 * It lays out the rows in view, recycles cells that left through per-identifier queues, asks for
 * new cells and measures automatic heights. Inserts and deletes go through remap, which moves kept
 * cells, heights and the selection to their new paths.
 */
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/UINib.h"

namespace platform::ui {
namespace {

constexpr CGFloat fallbackRowHeight = UITableViewCell::defaultHeight;
// Rounds of measuring automatic heights before the layout is taken as it stands.
constexpr int layoutRounds = 4;
// Rows of no height take no room: a walk down the view stops after this many rows whatever
// their heights.
constexpr int mostRowsWalked = 10000;

// Where a row (or section) ends up after others were inserted at `inserted` (new positions,
// ascending).
std::optional<int> afterInsertion(int position, const std::vector<int>& inserted) {
  // Each insertion at or before the position pushes it down by one; the list must be ascending so
  // later checks see earlier shifts. Position 2 with insertions {0, 3}: 0 makes it 3, then 3 makes
  // it 4.
  for (int at : inserted) {
    if (at <= position) ++position;
  }
  return position;
}

// Where a row (or section) ends up after others were deleted at `deleted` (old positions);
// nothing when it was deleted itself.
std::optional<int> afterDeletion(int position, const std::vector<int>& deleted) {
  int below = 0;
  // Deleted positions are old ones, so their order does not matter: position 5 with deletions {1,
  // 3} has two below it and becomes 3, while position 3 itself yields nothing.
  for (int at : deleted) {
    if (at == position) return std::nullopt;
    if (at < position) ++below;
  }
  return position - below;
}

std::map<int, std::vector<int>> rowsBySection(const std::vector<IndexPath>& indexPaths) {
  std::map<int, std::vector<int>> rows;
  for (const auto& indexPath : indexPaths) rows[indexPath.section].push_back(indexPath.row);
  // Sorted because afterInsertion needs ascending positions within a section.
  for (auto& [section, list] : rows) std::sort(list.begin(), list.end());
  return rows;
}

}  // namespace

CGFloat UITableViewDelegate::heightForRowAt(UITableView& tableView, const IndexPath& indexPath) {
  (void)indexPath;
  return tableView.rowHeight();
}

UITableView::UITableView(CGRect frame, Style style) : UIScrollView(frame), style_(style) {}

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // A new data source drops counts, cells and heights but keeps the selected row.
  markReload();
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  // Cached heights came from the old delegate, so they are dropped.
  forgetHeights();
  setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat height) {
  rowHeight_ = height;
  // Cached heights may rest on the old value, so every row is asked again.
  forgetHeights();
  setNeedsLayout();
}

void UITableView::setEstimatedRowHeight(CGFloat height) {
  estimatedRowHeight_ = height;
  forgetHeights();
  setNeedsLayout();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_ == view) return;
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) {
    // Sized to the bounds and inserted at index 0 so it sits behind every cell; placeCells keeps
    // it sized.
    backgroundView_->setFrame(bounds());
    insertSubview(backgroundView_, 0);
  }
}

// --- Cells ---

void UITableView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
  registrations_[reuseIdentifier] = std::move(factory);
}

void UITableView::registerNib(std::shared_ptr<UINib> nib, const std::string& reuseIdentifier) {
  registerClass(reuseIdentifier, [nib = std::move(nib), reuseIdentifier] {
    auto views = nib ? nib->instantiate() : std::vector<std::shared_ptr<UIView>>{};
    auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<UITableViewCell>(views.front());
    if (cell) cell->setReuseIdentifier(reuseIdentifier);
    return cell;
  });
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(
    const std::string& reuseIdentifier) {
  // A queued cell is reused first, oldest first, and prepared for reuse before it is handed back.
  if (auto queue = reuseQueues_.find(reuseIdentifier);
      queue != reuseQueues_.end() && !queue->second.empty()) {
    auto cell = queue->second.front();
    queue->second.erase(queue->second.begin());
    cell->prepareForReuse();
    return cell;
  }
  auto registration = registrations_.find(reuseIdentifier);
  if (registration == registrations_.end() || !registration->second) return nullptr;
  auto cell = registration->second();
  // The registration's identifier is stamped on a cell that has none, so enqueue can queue the
  // cell later.
  if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(reuseIdentifier);
  return cell;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(
    const std::string& reuseIdentifier, const IndexPath& indexPath) {
  (void)indexPath;
  // Unlike the other overload, an identifier that has queued cells but no registration gives
  // nothing.
  if (!registrations_.contains(reuseIdentifier)) return nullptr;
  return dequeueReusableCell(reuseIdentifier);
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
  cell->removeFromSuperview();
  // The cell's back-reference is cleared; a cell without an identifier is not queued and is
  // released once nothing else holds it.
  cell->tableView_.reset();
  if (!cell->reuseIdentifier().empty()) reuseQueues_[cell->reuseIdentifier()].push_back(cell);
}

// --- Data ---

void UITableView::markReload() {
  // Counts are fetched again lazily by ensureCounts, and the next updateVisibleCells recycles
  // every cell because cellsStale_ is set.
  rowCounts_.reset();
  cellsStale_ = true;
  forgetHeights();
  prefetched_.clear();
  setNeedsLayout();
}

void UITableView::reloadData() {
  selected_.reset();
  markReload();
}

void UITableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
  (void)animation;
  rowCounts_.reset();
  // Each listed row loses its cached height and, if it is in view, its cell, so the update below
  // asks for both again.
  for (const auto& indexPath : indexPaths) {
    forgetHeight(indexPath);
    if (auto found = visible_.find(indexPath); found != visible_.end()) {
      enqueue(found->second);
      visible_.erase(found);
    }
  }
  updateVisibleCells();
}

void UITableView::remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& newPath) {
  std::map<IndexPath, std::shared_ptr<UITableViewCell>> visible;
  // Cells whose rows went return to the queues; the others move under their new paths.
  for (auto& [indexPath, cell] : visible_) {
    if (auto moved = newPath(indexPath)) {
      visible[*moved] = std::move(cell);
    } else {
      enqueue(cell);
    }
  }
  visible_ = std::move(visible);
  std::map<IndexPath, CGFloat> heights;
  for (const auto& [indexPath, height] : knownHeights_) {
    if (auto moved = newPath(indexPath)) heights[*moved] = height;
  }
  knownHeights_ = std::move(heights);
  geometry_.reset();
  if (selected_) selected_ = newPath(*selected_);
  prefetched_.clear();
  rowCounts_.reset();
  updateVisibleCells();
}

void UITableView::moveRows(const std::vector<IndexPath>& changed, Shift shift) {
  auto bySection = rowsBySection(changed);
  remap([&](const IndexPath& path) -> std::optional<IndexPath> {
    auto found = bySection.find(path.section);
    if (found == bySection.end()) return path;
    auto row = shift(path.row, found->second);
    if (!row) return std::nullopt;
    return IndexPath{path.section, *row};
  });
}

void UITableView::moveSections(const std::set<int>& changed, Shift shift) {
  std::vector<int> sections(changed.begin(), changed.end());
  remap([&](const IndexPath& path) -> std::optional<IndexPath> {
    // Every row of a shifted section moves with it; the rows of a deleted section go.
    auto section = shift(path.section, sections);
    if (!section) return std::nullopt;
    return IndexPath{*section, path.row};
  });
}

void UITableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
  (void)animation;
  moveRows(indexPaths, afterInsertion);
}

void UITableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
  (void)animation;
  moveRows(indexPaths, afterDeletion);
}

void UITableView::insertSections(const std::set<int>& sections, RowAnimation animation) {
  (void)animation;
  moveSections(sections, afterInsertion);
}

void UITableView::deleteSections(const std::set<int>& sections, RowAnimation animation) {
  (void)animation;
  moveSections(sections, afterDeletion);
}

void UITableView::ensureCounts() {
  if (rowCounts_) return;
  auto dataSource = this->dataSource();
  rowCounts_ = ItemCounts::ask(
      [&] { return dataSource ? dataSource->numberOfSections(*this) : 0; },
      [&](int section) { return dataSource->numberOfRowsInSection(*this, section); });
  // The geometry is built from these counts, so it is dropped with them.
  geometry_.reset();
}

int UITableView::numberOfSections() {
  ensureCounts();
  return rowCounts_->groups();
}

int UITableView::numberOfRows(int section) {
  ensureCounts();
  return rowCounts_->items(section);
}

bool UITableView::rowExists(const IndexPath& indexPath) {
  return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

// --- Layout ---

CGFloat UITableView::defaultRowHeight() const {
  // A positive estimate wins; otherwise a positive rowHeight is used, else the cell default. With
  // the automatic rowHeight of -1 and no estimate, the cell default is used.
  if (estimatedRowHeight_ > 0) return estimatedRowHeight_;
  return rowHeight_ > 0 ? rowHeight_ : fallbackRowHeight;
}

const TableRowGeometry& UITableView::geometry() {
  ensureCounts();
  if (!geometry_) {
    std::vector<int> rows;
    // Summed in 64 bits with negative counts taken as zero, so many large sections cannot overflow
    // the comparison below.
    std::int64_t total = 0;
    for (int section = 0; section < rowCounts_->groups(); ++section) {
      rows.push_back(rowCounts_->items(section));
      total += std::max(0, rows.back());
    }
    // A table of no more rows than a walk covers is laid out from every row's own height, so
    // rows far from the view sit where they will stay.
    if (total <= mostRowsWalked) {
      // Asking every height here fills knownHeights_. Over the limit, e.g. three sections of 4000
      // rows, only rows already asked about have their own heights; the rest take
      // defaultRowHeight.
      for (int section = 0; section < static_cast<int>(rows.size()); ++section) {
        for (int row = 0; row < rows[static_cast<std::size_t>(section)]; ++row) {
          heightOfRow({section, row});
        }
      }
    }
    // Built from the heights gathered so far, which the loop above may just have filled.
    geometry_.emplace(rows, knownHeights_, defaultRowHeight());
  }
  return *geometry_;
}

void UITableView::setKnownHeight(const IndexPath& indexPath, CGFloat height) {
  // An unchanged height keeps the geometry; any new or different height drops it.
  auto [known, added] = knownHeights_.try_emplace(indexPath, height);
  if (!added && known->second == height) return;
  known->second = height;
  geometry_.reset();
}

void UITableView::forgetHeight(const IndexPath& indexPath) {
  if (knownHeights_.erase(indexPath) > 0) geometry_.reset();
}

void UITableView::forgetHeights() {
  knownHeights_.clear();
  geometry_.reset();
}

CGFloat UITableView::heightOfRow(const IndexPath& indexPath) {
  if (auto known = knownHeights_.find(indexPath); known != knownHeights_.end()) {
    return known->second;
  }
  auto delegate = this->delegate();
  CGFloat height = delegate ? delegate->heightForRowAt(*this, indexPath) : rowHeight_;
  // A negative (automatic) height is cached as the estimate or the cell default until showCell
  // measures the real cell.
  if (height < 0) height = estimatedRowHeight_ > 0 ? estimatedRowHeight_ : fallbackRowHeight;
  setKnownHeight(indexPath, height);
  return height;
}

std::vector<UITableView::RowLayout> UITableView::layoutRows() {
  // The content size is set before the walk; top and bottom bound the band that is in view.
  setContentSize({bounds().size.width, geometry().totalHeight()});
  const CGFloat top = contentOffset().y;
  const CGFloat bottom = top + bounds().size.height;
  std::vector<RowLayout> rows;
  auto indexPath = geometry().firstRowEndingBelow(top);
  // geometry() is called again at each step instead of being held, because heightOfRow can reset
  // it and a rebuild replaces it. The walk ends at the band's bottom or after mostRowsWalked rows.
  for (int walked = 0; indexPath && walked < mostRowsWalked; ++walked) {
    // Asking a row's height moves only the rows below it.
    const CGFloat height = heightOfRow(*indexPath);
    const CGFloat y = geometry().top(*indexPath);
    if (y >= bottom) break;
    // Rows of zero height and rows ending at or above the top are skipped. With top 100 and bottom
    // 600, a row at y 580 of height 44 is kept, and a row at y 600 ends the walk.
    if (height > 0 && y + height > top) rows.push_back({*indexPath, y, height});
    indexPath = geometry().next(*indexPath);
  }
  return rows;
}

void UITableView::updateVisibleCells() {
  // Re-entry from callbacks made during the update is refused.
  if (updatingCells_) return;
  updatingCells_ = true;
  // Holds a shared reference to the table while data source and delegate callbacks run.
  auto keepAlive = sharedView();
  if (cellsStale_) {
    // After a reload every cell is recycled, so no cell keeps showing data from before it.
    for (auto& [indexPath, cell] : visible_) enqueue(cell);
    visible_.clear();
    cellsStale_ = false;
  }
  std::vector<RowLayout> rows;
  // Measuring a cell can move the rows below it, so the band is laid out again, up to layoutRounds
  // times, until it is stable.
  for (int round = 0; round < layoutRounds; ++round) {
    rows = layoutRows();
    std::set<IndexPath> inView;
    for (const auto& row : rows) inView.insert(row.indexPath);
    for (auto it = visible_.begin(); it != visible_.end();) {
      if (inView.contains(it->first)) {
        ++it;
      } else {
        enqueue(it->second);
        it = visible_.erase(it);
      }
    }
    bool heightsChanged = false;
    for (const auto& row : rows) {
      // Only rows without a cell get one; cells already kept are not asked for again.
      if (!inView.contains(row.indexPath) || visible_.contains(row.indexPath)) continue;
      if (showCell(row.indexPath, row)) heightsChanged = true;
    }
    // Heights asked or measured on the way may have changed the content's size.
    if (!heightsChanged && contentSize().height == geometry().totalHeight()) break;
  }
  // Final positions use the latest heights, which may differ from the ones the rows were laid out
  // with.
  placeCells();
  updatingCells_ = false;
}

bool UITableView::showCell(const IndexPath& indexPath, const RowLayout& layout) {
  auto dataSource = this->dataSource();
  if (!dataSource) return false;
  auto cell = dataSource->cellForRowAt(*this, indexPath);
  if (!cell) return false;
  // An automatic height is the cell's own, as it comes from its nib or its last row.
  bool heightChanged = false;
  auto delegate = this->delegate();
  // A measurement is taken only when the delegate's height, or rowHeight when there is no
  // delegate, is negative (automatic).
  if ((delegate ? delegate->heightForRowAt(*this, indexPath) : rowHeight_) < 0) {
    // Measured at the row's width: a cell's text wraps there.
    const CGRect before = cell->frame();
    if (bounds().size.width > 0 && before.size.width != bounds().size.width) {
      cell->setFrame({before.origin.x, before.origin.y, bounds().size.width, before.size.height});
    }
    CGFloat own = cell->fittingSize().height;
    if (own <= 0) own = fallbackRowHeight;
    heightChanged = own != layout.height;
    setKnownHeight(indexPath, own);
  }
  auto self = std::static_pointer_cast<UITableView>(sharedView());
  cell->tableView_ = self;
  cell->setFrame({0, layout.y, bounds().size.width, layout.height});
  if (cell->superview().get() != this) addSubview(cell);
  visible_[indexPath] = cell;
  // Selection is applied when a cell is shown, so a row selected while off screen shows it when it
  // scrolls in.
  cell->setSelected(selected_ == indexPath, false);
  if (delegate) delegate->willDisplay(*this, *cell, indexPath);
  return heightChanged;
}

void UITableView::placeCells() {
  for (const auto& [indexPath, cell] : visible_) {
    cell->setFrame({0, geometry().top(indexPath), bounds().size.width, heightOfRow(indexPath)});
  }
  if (backgroundView_) backgroundView_->setFrame(bounds());
}

void UITableView::prefetchBeyond(bool downwards) {
  auto prefetcher = prefetchDataSource();
  if (!prefetcher || visible_.empty()) return;
  // A screenful is as many rows as are in view now; the walk starts past the last visible key, or
  // before the first one.
  const auto screenful = visible_.size();
  std::vector<IndexPath> ahead;
  auto at = std::optional(downwards ? visible_.rbegin()->first : visible_.begin()->first);
  while (ahead.size() < screenful) {
    at = downwards ? geometry().next(*at) : geometry().previous(*at);
    if (!at) break;
    ahead.push_back(*at);
  }
  // Only rows new to the window are offered; a row that left it is offered again when it
  // comes back.
  std::set<IndexPath> window(ahead.begin(), ahead.end());
  std::erase_if(ahead, [&](const IndexPath& indexPath) { return prefetched_.contains(indexPath); });
  prefetched_ = std::move(window);
  if (ahead.empty()) return;
  prefetcher->prefetchRowsAt(*this, ahead);
}

void UITableView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  updateVisibleCells();
}

void UITableView::contentOffsetDidChange(CGPoint oldOffset) {
  // Offset changes made by the update itself are ignored here, since the update handles them.
  if (updatingCells_) return;
  updateVisibleCells();
  prefetchBeyond(contentOffset().y >= oldOffset.y);
}

void UITableView::didMoveToWindow() {
  if (window() != nullptr) setNeedsLayout();
}

// --- What is in view ---

std::vector<IndexPath> UITableView::indexPathsForVisibleRows() {
  updateVisibleCells();
  std::vector<IndexPath> paths;
  for (const auto& [indexPath, cell] : visible_) paths.push_back(indexPath);
  return paths;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() {
  updateVisibleCells();
  std::vector<std::shared_ptr<UITableViewCell>> cells;
  for (const auto& [indexPath, cell] : visible_) cells.push_back(cell);
  return cells;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(const IndexPath& indexPath) {
  updateVisibleCells();
  auto found = visible_.find(indexPath);
  return found == visible_.end() ? nullptr : found->second;
}

std::optional<IndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) {
  for (const auto& [indexPath, shown] : visible_) {
    if (shown.get() == &cell) return indexPath;
  }
  return std::nullopt;
}

CGRect UITableView::rectForRow(const IndexPath& indexPath) {
  if (!rowExists(indexPath)) return {};
  const CGFloat height = heightOfRow(indexPath);
  // The height is asked first because asking it can rebuild the geometry that gives the top.
  return {0, geometry().top(indexPath), bounds().size.width, height};
}

void UITableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
  if (!rowExists(indexPath)) return;
  CGRect row = rectForRow(indexPath);
  CGFloat height = bounds().size.height;
  CGFloat top = contentOffset().y;
  switch (position) {
    case ScrollPosition::top:
      top = row.minY();
      break;
    case ScrollPosition::middle:
      // Middle centres the row: a row with midY 1000 in a view 600 tall gives top 700.
      top = row.midY() - height / 2;
      break;
    case ScrollPosition::bottom:
      top = row.maxY() - height;
      break;
    // None scrolls only as far as needed. With top 0, a view 600 tall and a row ending at 700, top
    // becomes 100; a row fully in view leaves the offset alone.
    case ScrollPosition::none:
      if (row.minY() < top) {
        top = row.minY();
      } else if (row.maxY() > top + height) {
        top = row.maxY() - height;
      }
      break;
  }
  const CGPoint before = contentOffset();
  setContentOffset({contentOffset().x, top}, animated);
  // A drag that finds the table where it would go still moves it (it bounces): rows in view
  // that are not ready yet are offered to the prefetch data source again.
  if (contentOffset() == before) {
    auto prefetcher = prefetchDataSource();
    auto inView = indexPathsForVisibleRows();
    if (prefetcher && !inView.empty()) prefetcher->prefetchRowsAt(*this, inView);
  }
}

// --- Selection ---

void UITableView::selectRow(std::optional<IndexPath> indexPath, bool animated,
                            ScrollPosition position) {
  // A path to a row that does not exist is ignored and leaves the selection as it is.
  if (indexPath && !rowExists(*indexPath)) return;
  if (selected_ == indexPath) {
    if (indexPath && position != ScrollPosition::none) scrollToRow(*indexPath, position, animated);
    return;
  }
  if (selected_) {
    // Only a cell in view is updated here; rows off screen pick the state up in showCell.
    if (auto cell = visible_.find(*selected_); cell != visible_.end()) {
      cell->second->setSelected(false, animated);
    }
  }
  selected_ = indexPath;
  if (!indexPath) return;
  if (auto cell = visible_.find(*indexPath); cell != visible_.end()) {
    cell->second->setSelected(true, animated);
  }
  if (position != ScrollPosition::none) scrollToRow(*indexPath, position, animated);
}

void UITableView::deselectRow(const IndexPath& indexPath, bool animated) {
  if (selected_ != indexPath) return;
  selected_.reset();
  if (auto cell = visible_.find(indexPath); cell != visible_.end()) {
    cell->second->setSelected(false, animated);
  }
}

bool UITableView::userSelectRow(const IndexPath& indexPath) {
  if (!allowsSelection_ || !rowExists(indexPath)) return false;
  auto keepAlive = sharedView();
  // Tapping the selected row again skips the deselect callback but still reports a selection.
  if (selected_ && *selected_ != indexPath) {
    IndexPath previous = *selected_;
    deselectRow(previous, false);
    if (auto delegate = this->delegate()) delegate->didDeselectRowAt(*this, previous);
  }
  selectRow(indexPath, false, ScrollPosition::none);
  if (auto delegate = this->delegate()) delegate->didSelectRowAt(*this, indexPath);
  return true;
}

}  // namespace platform::ui
