#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ItemCounts.h"
#include "platform/ui/TableRowGeometry.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {

class UINib;
class UITableView;

// What a table shows. Held weakly by the table.
class UITableViewDataSource {
 public:
  virtual ~UITableViewDataSource() = default;
  virtual int numberOfSections(UITableView& tableView) {
    (void)tableView;
    return 1;
  }
  virtual int numberOfRowsInSection(UITableView& tableView, int section) = 0;
  // A cell for the row, usually dequeued from the table.
  virtual std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                        const IndexPath& indexPath) = 0;
};

// How rows look and what picking them does. Held weakly by the table.
class UITableViewDelegate {
 public:
  virtual ~UITableViewDelegate() = default;
  // UITableView::automaticDimension lets the cell size itself.
  virtual CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath);
  virtual void willDisplay(UITableView& tableView, UITableViewCell& cell,
                           const IndexPath& indexPath) {
    (void)tableView, (void)cell, (void)indexPath;
  }
  virtual void didSelectRowAt(UITableView& tableView, const IndexPath& indexPath) {
    (void)tableView, (void)indexPath;
  }
  virtual void didDeselectRowAt(UITableView& tableView, const IndexPath& indexPath) {
    (void)tableView, (void)indexPath;
  }
};

// Told ahead of time about rows that will soon scroll into view. Held weakly by the table.
class UITableViewDataSourcePrefetching {
 public:
  virtual ~UITableViewDataSourcePrefetching() = default;
  virtual void prefetchRowsAt(UITableView& tableView, const std::vector<IndexPath>& indexPaths) = 0;
};

// A scrolling list of rows in sections. Counts come from the data source when the table first
// needs them and after each reload; cells are asked for only for the rows in view, and go back to
// a reuse queue per identifier when they leave it. Rows sit one below the other from the top of
// the content; their heights come from the delegate, else rowHeight, and an automatic height is
// the cell's own (estimatedRowHeight, else 44, until the cell has been made). A height is asked
// only for a row the table lays out or is asked about; until then a row counts at
// estimatedRowHeight (else rowHeight, else 44), so the work of a layout follows the rows in view
// whatever the row count. Scrolling asks the
// prefetch data source for the screenful of rows beyond the ones in view. One row at most is
// selected; it stays selected until another is picked or it is deselected in code.
class UITableView : public UIScrollView {
 public:
  enum class Style { plain, grouped, insetGrouped };
  enum class ScrollPosition { none, top, middle, bottom };
  enum class RowAnimation { fade, right, left, top, bottom, none, middle, automatic };
  enum class SeparatorStyle { none, singleLine };
  using CellFactory = std::function<std::shared_ptr<UITableViewCell>()>;

  static constexpr CGFloat automaticDimension = -1;

  explicit UITableView(CGRect frame = {}, Style style = Style::plain);

  std::string_view className() const override { return "UITableView"; }
  Style style() const { return style_; }

  std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
  std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);
  std::shared_ptr<UITableViewDataSourcePrefetching> prefetchDataSource() const {
    return prefetchDataSource_.lock();
  }
  void setPrefetchDataSource(std::weak_ptr<UITableViewDataSourcePrefetching> prefetchDataSource) {
    prefetchDataSource_ = std::move(prefetchDataSource);
  }

  // --- Look ---
  CGFloat rowHeight() const { return rowHeight_; }
  void setRowHeight(CGFloat height);
  CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(CGFloat height);
  SeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(SeparatorStyle style) { separatorStyle_ = style; }
  // Shown behind the rows, over the whole table; the table owns it.
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

  // --- Cells ---
  void registerClass(const std::string& reuseIdentifier, CellFactory factory);
  template <class Cell>
  void registerClass(const std::string& reuseIdentifier) {
    registerClass(reuseIdentifier, [reuseIdentifier] {
      return std::make_shared<Cell>(UITableViewCell::CellStyle::defaultStyle, reuseIdentifier);
    });
  }
  // The nib's first top-level view must be a cell.
  void registerNib(std::shared_ptr<UINib> nib, const std::string& reuseIdentifier);
  // A queued cell of that identifier, else a new one from its registration; nothing when there is
  // neither.
  std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
  // The same for a row; nothing for an identifier that was never registered.
  std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                       const IndexPath& indexPath);

  // --- Data ---
  // Forgets counts and cells; the rows in view are asked for again.
  void reloadData();
  // Asks for the cells of these rows again, when they are in view.
  void reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
  // The data source has already changed; the table takes the new counts and keeps the cells of
  // the rows that stay, moved to their new places.
  void insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
  void deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
  void insertSections(const std::set<int>& sections, RowAnimation animation);
  void deleteSections(const std::set<int>& sections, RowAnimation animation);
  int numberOfSections();
  int numberOfRows(int section);

  // --- What is in view ---
  std::vector<IndexPath> indexPathsForVisibleRows();
  std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
  // The cell showing the row; nothing when the row is not in view.
  std::shared_ptr<UITableViewCell> cellForRow(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForCell(const UITableViewCell& cell);
  // Where the row lies in the content; empty for a row that does not exist.
  CGRect rectForRow(const IndexPath& indexPath);
  // When the table is already there, the rows in view are offered to the prefetch data source.
  void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);

  // --- Selection ---
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  // In code: no delegate calls. A row in view shows the change at once.
  void selectRow(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position);
  void deselectRow(const IndexPath& indexPath, bool animated);
  // What a tap on the row's cell does: the delegate hears of the row let go, then of the row
  // picked. False when selection is off or the row does not exist.
  bool userSelectRow(const IndexPath& indexPath);

  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange(CGPoint oldOffset) override;
  void didMoveToWindow() override;

 private:
  struct RowLayout {
    IndexPath indexPath;
    CGFloat y;
    CGFloat height;
  };

  void ensureCounts();
  bool rowExists(const IndexPath& indexPath);
  // What a row not asked about yet counts as.
  CGFloat defaultRowHeight() const;
  const TableRowGeometry& geometry();
  void setKnownHeight(const IndexPath& indexPath, CGFloat height);
  void forgetHeight(const IndexPath& indexPath);
  void forgetHeights();
  // The row's height, asked of the delegate (or estimated) the first time and kept.
  CGFloat heightOfRow(const IndexPath& indexPath);
  // The rows in view, after sizing the content; only they are asked about.
  std::vector<RowLayout> layoutRows();
  // Brings the cells in line with the rows in view.
  void updateVisibleCells();
  // Asks for the row's cell and shows it; true when the row's automatic height differs from the
  // one it was laid out with.
  bool showCell(const IndexPath& indexPath, const RowLayout& layout);
  void enqueue(const std::shared_ptr<UITableViewCell>& cell);
  void placeCells();
  void prefetchBeyond(bool downwards);
  // Moves kept cells, selection and heights after rows or sections came or went.
  void remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& newPath);
  // Where a position ends up after others changed; nothing when it went itself.
  using Shift = std::optional<int> (*)(int position, const std::vector<int>& changed);
  void moveRows(const std::vector<IndexPath>& changed, Shift shift);
  void moveSections(const std::set<int>& changed, Shift shift);
  void markReload();

  std::weak_ptr<UITableViewDataSource> dataSource_;
  std::weak_ptr<UITableViewDelegate> delegate_;
  std::weak_ptr<UITableViewDataSourcePrefetching> prefetchDataSource_;
  Style style_;
  CGFloat rowHeight_ = automaticDimension;
  CGFloat estimatedRowHeight_ = 0;
  SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
  std::shared_ptr<UIView> backgroundView_;
  bool allowsSelection_ = true;

  std::map<std::string, CellFactory, std::less<>> registrations_;
  std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>, std::less<>> reuseQueues_;

  std::optional<ItemCounts> rowCounts_;  // per section; empty until asked
  bool cellsStale_ = true;
  std::map<IndexPath, std::shared_ptr<UITableViewCell>> visible_;
  // Heights asked of the delegate or measured since the last reload; every other row counts at
  // the default height.
  std::map<IndexPath, CGFloat> knownHeights_;
  std::optional<TableRowGeometry> geometry_;
  std::set<IndexPath> prefetched_;
  std::optional<IndexPath> selected_;
  bool updatingCells_ = false;
};

}  // namespace platform::ui
