/*
 * Tests UITableView's row handling against ListSource, a data source, delegate and prefetcher that
 * record every call the table makes. The tests cover which rows are asked for and displayed, how
 * cells are reused, how row heights are chosen, selection, prefetching and row edits. showTable
 * builds a 375 x 440 table of fixed 44-point rows, so ten rows fit, and shows it in a window;
 * showEstimatedTable uses automatic heights estimated at 60 instead. Counting calls lets tests
 * check cost, for example that a table of two thousand million rows asks only about the rows in
 * view.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// A cell that remembers what it showed and how the table treated it.
class RowCell : public UITableViewCell {
 public:
  using UITableViewCell::UITableViewCell;
  std::string_view className() const override { return "RowCell"; }
  void setSelected(bool selected, bool animated) override {
    UITableViewCell::setSelected(selected, animated);
    selectedCalls.push_back(selected);
  }
  void awakeFromNib() override { ++awakenings; }

  // -1 until the cell first shows a row. cellForRowAt records the old value before overwriting it,
  // which is what reveals reuse.
  int shownRow = -1;
  std::vector<bool> selectedCalls;
  int awakenings = 0;
};

// Rows per section; data source, delegate and prefetcher that log what the table asks.
class ListSource : public UITableViewDataSource,
                   public UITableViewDelegate,
                   public UITableViewDataSourcePrefetching {
 public:
  explicit ListSource(std::vector<int> rows) : rows(std::move(rows)) {}

  // rows[i] is the row count of section i, so the vector's length is the section count.
  int numberOfSections(UITableView&) override { return static_cast<int>(rows.size()); }
  int numberOfRowsInSection(UITableView&, int section) override {
    // Callers must pass a section below numberOfSections; the index is not checked here.
    return rows[static_cast<std::size_t>(section)];
  }
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table,
                                                const IndexPath& indexPath) override {
    // The cast yields null for an unregistered identifier or a cell of another class. The path is
    // recorded as asked either way, and the null is returned.
    auto cell = std::dynamic_pointer_cast<RowCell>(table.dequeueReusableCell("Row", indexPath));
    asked.push_back(indexPath);
    if (!cell) return nullptr;
    previousRowOfCell.push_back(cell->shownRow);
    cell->shownRow = indexPath.row;
    return cell;
  }
  // Rows listed in heights get that height and all others fall back to UITableViewDelegate's
  // default. heightsAsked counts every call so tests can bound the cost.
  CGFloat heightForRowAt(UITableView& table, const IndexPath& indexPath) override {
    ++heightsAsked;
    auto height = heights.find(indexPath.row);
    return height != heights.end() ? height->second
                                   : UITableViewDelegate::heightForRowAt(table, indexPath);
  }
  void willDisplay(UITableView& table, UITableViewCell&, const IndexPath& indexPath) override {
    displayed.push_back(indexPath);
    // Selecting from inside willDisplay checks that a selection made while a row is being
    // displayed still reaches its cell.
    if (selectOnDisplay)
      table.selectRow(*selectOnDisplay, false, UITableView::ScrollPosition::none);
  }
  void didSelectRowAt(UITableView&, const IndexPath& indexPath) override {
    events.push_back("select " + std::to_string(indexPath.row));
  }
  void didDeselectRowAt(UITableView&, const IndexPath& indexPath) override {
    events.push_back("deselect " + std::to_string(indexPath.row));
  }
  // Each call is stored as one batch, so tests can check which rows a single scroll offered.
  void prefetchRowsAt(UITableView&, const std::vector<IndexPath>& indexPaths) override {
    prefetched.push_back(indexPaths);
  }

  std::vector<int> rows;
  // Keyed by row number alone, so it applies in every section.
  std::map<int, CGFloat> heights;
  int heightsAsked = 0;
  std::optional<IndexPath> selectOnDisplay;
  std::vector<IndexPath> asked;
  std::vector<int> previousRowOfCell;
  std::vector<IndexPath> displayed;
  std::vector<std::string> events;
  std::vector<std::vector<IndexPath>> prefetched;
};

// Keeps only row numbers, in order, dropping the section.
std::vector<int> rowsOf(const std::vector<IndexPath>& paths) {
  std::vector<int> rows;
  for (const auto& path : paths) rows.push_back(path.row);
  return rows;
}

// Half-open: range(0, 10) is rows 0 to 9.
std::vector<int> range(int from, int to) {
  std::vector<int> rows;
  for (int row = from; row < to; ++row) rows.push_back(row);
  return rows;
}

class TableViewTest : public ::testing::Test {
 protected:
  // A table 440 points high: ten rows of 44 in view.
  std::shared_ptr<UITableView> showTable(std::vector<int> rows) {
    source_ = std::make_shared<ListSource>(std::move(rows));
    table_ = std::make_shared<UITableView>(CGRect(0, 0, 375, 440));
    table_->setRowHeight(44);
    table_->registerClass<RowCell>("Row");
    table_->setDataSource(source_);
    table_->setDelegate(source_);
    table_->setPrefetchDataSource(source_);
    // The table is wired before the screen is shown, so its first layout already has a data source
    // and delegate.
    screen_->view()->addSubview(table_);
    window_ = testing::showInWindow(screen_);
    return table_;
  }

  // A table of rows of automatic height (but those the delegate gives a height), estimated at 60
  // until laid out.
  void showEstimatedTable(int rows, std::map<int, CGFloat> heights) {
    source_ = std::make_shared<ListSource>(std::vector<int>{rows});
    source_->heights = std::move(heights);
    table_ = std::make_shared<UITableView>(CGRect(0, 0, 375, 440));
    // No fixed row height is set, so heights come from the delegate, from the cells, or from this
    // estimate.
    table_->setEstimatedRowHeight(60);
    table_->registerClass<RowCell>("Row");
    table_->setDataSource(source_);
    table_->setDelegate(source_);
    screen_->view()->addSubview(table_);
    window_ = testing::showInWindow(screen_);
  }

  // Looks in section 0 only and casts the table's cell for that row back to RowCell.
  std::shared_ptr<RowCell> cellAt(int row) {
    return std::dynamic_pointer_cast<RowCell>(table_->cellForRow({0, row}));
  }

  testing::UITestEnvironment environment_;
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<ListSource> source_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIWindow> window_;
};

TEST_F(TableViewTest, AsksOnlyForTheRowsInViewAndShowsThemInOrder) {
  showTable({57});
  // 440 / 44 = 10, so rows 0 to 9 are asked for, displayed and visible, and no others.
  EXPECT_EQ(rowsOf(source_->asked), range(0, 10));
  EXPECT_EQ(rowsOf(source_->displayed), range(0, 10));
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(0, 10));
  // The content covers all 57 × 44 = 2508 points even though only ten cells exist.
  EXPECT_EQ(table_->contentSize().height, 57 * 44);
  // Row 3 starts at 3 × 44 = 132.
  EXPECT_EQ(cellAt(3)->frame(), CGRect(0, 132, 375, 44));
  EXPECT_TRUE(source_->prefetched.empty()) << "nothing is prefetched before scrolling";
}

TEST_F(TableViewTest, ScrolledOffCellsComeBackForNewRowsWithTheirOldState) {
  showTable({57});
  std::vector<UITableViewCell*> firstScreen;
  for (int row = 0; row < 10; ++row) firstScreen.push_back(cellAt(row).get());
  // Cleared so that only the dequeues caused by the scroll are recorded.
  source_->previousRowOfCell.clear();

  ASSERT_TRUE(testing::scrollTo(table_, {0, 10}));

  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(10, 20));
  EXPECT_EQ(source_->previousRowOfCell, range(0, 10))
      << "each reused cell still showed its old row when it came out of the queue";
  for (int row = 10; row < 20; ++row) {
    EXPECT_NE(std::find(firstScreen.begin(), firstScreen.end(), cellAt(row).get()),
              firstScreen.end());
  }
}

TEST_F(TableViewTest, ReloadHandsTheSameCellsBack) {
  showTable({3});
  auto before = cellAt(1);
  source_->previousRowOfCell.clear();
  // Reloading asks for all three rows again, and the same cell object is among the visible ones
  // afterwards.
  table_->reloadData();
  testing::drain();
  EXPECT_EQ(source_->previousRowOfCell.size(), 3u);
  EXPECT_EQ(table_->visibleCells().size(), 3u);
  EXPECT_NE(std::find(table_->visibleCells().begin(), table_->visibleCells().end(), before),
            table_->visibleCells().end());
}

// An unregistered identifier gives null with or without an index path, while a registered class
// makes a fresh cell tagged with its identifier.
TEST_F(TableViewTest, DequeueGivesNothingForAnIdentifierNeverRegistered) {
  showTable({1});
  EXPECT_EQ(table_->dequeueReusableCell("Unknown"), nullptr);
  EXPECT_EQ(table_->dequeueReusableCell("Unknown", {0, 0}), nullptr);
  auto made = table_->dequeueReusableCell("Row");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->reuseIdentifier(), "Row");
}

TEST_F(TableViewTest, CellsFromANibAreWokenOnceAndReused) {
  int made = 0;
  // Counts how often the nib builder runs; each run makes one RowCell 88 points high.
  auto nib = std::make_shared<UINib>([&made](NibBuilder& builder, UIResponder*) {
    ++made;
    auto cell = builder.make<RowCell>();
    cell->setFrame({0, 0, 320, 88});
    return std::vector<std::shared_ptr<UIView>>{cell};
  });
  source_ = std::make_shared<ListSource>(std::vector<int>{4});
  table_ = std::make_shared<UITableView>(CGRect(0, 0, 375, 200));
  table_->registerNib(nib, "Row");
  table_->setDataSource(source_);
  table_->setDelegate(source_);
  screen_->view()->addSubview(table_);
  window_ = testing::showInWindow(screen_);

  // A 200-point table holds 200 / 88 ≈ 2.3 rows, so rows 0, 1 and 2 are at least partly visible.
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(0, 3))
      << "automatic rows take the nib's height of 88";
  EXPECT_EQ(cellAt(1)->frame(), CGRect(0, 88, 375, 88));
  EXPECT_EQ(cellAt(0)->awakenings, 1);
  EXPECT_EQ(cellAt(0)->reuseIdentifier(), "Row");
  int madeBeforeScrolling = made;
  // After the scroll, rows 1 to 3 are in view; row 0's cell went to the reuse queue, and row 3 got
  // its cell from there.
  testing::scrollTo(table_, {0, 3});
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(1, 4));
  EXPECT_EQ(made, madeBeforeScrolling) << "row 3 came from the reuse queue";
  EXPECT_EQ(cellAt(3)->awakenings, 1);
}

TEST_F(TableViewTest, RowHeightsComeFromTheDelegateThenTheTableThenTheCell) {
  // Rows 0 and 1 have delegate heights of 100 and 250; the other 28 rows have none.
  showEstimatedTable(30, {{0, 100}, {1, 250}});

  // Row 1 starts right after row 0's 100 points.
  EXPECT_EQ(table_->rectForRow({0, 1}), CGRect(0, 100, 375, 250));
  EXPECT_EQ(table_->rectForRow({0, 2}), CGRect(0, 350, 375, 44))
      << "an automatic row in view takes its cell's height";
  EXPECT_EQ(table_->rectForRow({0, 29}).height(), 60) << "rows never shown use the estimate";
  // Row tops are 0, 100, 350, 394 and 438, so row 4 starts 2 points above the 440-point bottom and
  // rows 0 to 4 show.
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(0, 5));
}

// Two thousand million rows: the table asks about the rows it shows, wherever it is scrolled.
TEST_F(TableViewTest, AHugeRowCountCostsOnlyTheRowsInView) {
  // Two thousand million is below INT_MAX, but rows × 44 is not, which is why the expected height
  // is computed in CGFloat.
  constexpr int rows = 2'000'000'000;
  showTable({rows});
  EXPECT_EQ(rowsOf(source_->asked), range(0, 10));
  EXPECT_EQ(table_->contentSize().height, CGFloat(rows) * 44);
  EXPECT_LE(source_->heightsAsked, 40) << "a few layouts of the rows in view";

  for (int target : {rows / 2, rows - 1}) {
    SCOPED_TRACE(target);
    source_->asked.clear();
    source_->heightsAsked = 0;
    ASSERT_TRUE(testing::scrollTo(table_, {0, target}));
    const auto shown = rowsOf(table_->indexPathsForVisibleRows());
    ASSERT_EQ(shown.size(), 10u);
    // When the target is the last row, the view cannot scroll past the end, so the last visible
    // row is rows − 1 rather than target + 9.
    EXPECT_EQ(shown.back(), std::min(target + 9, rows - 1));
    // Even at this scale, each row sits at exactly row × 44.
    EXPECT_EQ(cellAt(shown.front())->frame().minY(), CGFloat(shown.front()) * 44);
    EXPECT_LE(source_->asked.size(), 10u);
    EXPECT_LE(source_->heightsAsked, 40) << "heights asked of the rows around the view only";
  }
}

// A table of a few thousand rows lays each out at its own height: a row far below the view lies
// where a scroll to it finds it, and the content is as high as its rows.
TEST_F(TableViewTest, FewRowsOfTheirOwnHeightLieWhereTheyStay) {
  showTable({100});
  for (int row = 0; row < 100; ++row) source_->heights[row] = 80;
  // The new heights take effect only through reloadData, and layoutIfNeeded then places every row
  // at 80.
  table_->reloadData();
  table_->layoutIfNeeded();
  EXPECT_EQ(table_->contentSize().height, 100 * 80);
  // Row 60 starts at 60 × 80 = 4800.
  EXPECT_EQ(table_->rectForRow({0, 60}), CGRect(0, 4800, 375, 80));
  table_->scrollToRow({0, 99}, UITableView::ScrollPosition::bottom, false);
  table_->layoutIfNeeded();
  // Aligning the last row with the bottom gives 100 × 80 − 440 = 7560.
  EXPECT_EQ(table_->contentOffset().y, 100 * 80 - 440);
  ASSERT_TRUE(cellAt(99));
  EXPECT_EQ(cellAt(99)->frame(), CGRect(0, 99 * 80, 375, 80));
}

// Rows that go while the view is far down: the view comes back onto the rows left.
TEST_F(TableViewTest, ARowCountThatDropsFarBelowTheViewBringsItBackOntoTheRows) {
  showTable({100000});
  ASSERT_TRUE(testing::scrollTo(table_, {0, 90000}));
  // The source shrinks to five rows while the offset is deep in the old content. After the reload
  // the offset returns to 0, because 5 × 44 = 220 is shorter than the 440-point view.
  source_->rows = {5};
  table_->reloadData();
  table_->layoutIfNeeded();
  EXPECT_EQ(table_->contentOffset().y, 0);
  EXPECT_EQ(table_->contentSize().height, 5 * 44);
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(0, 5));
}

// Far below the rows shown, rows not asked about yet count at the estimate; each row in view
// takes its own height once laid out.
TEST_F(TableViewTest, ALongJumpPlacesRowsByTheEstimateAndShowsThemAtTheirOwnHeight) {
  // Row 0 is 100 high and row 50000 is 30; every other row is automatic with a 60-point estimate.
  showEstimatedTable(100000, {{0, 100}, {50000, 30}});

  ASSERT_TRUE(testing::scrollTo(table_, {0, 50000}));
  const CGFloat top = 100 + 44 * 8 + 60 * (50000 - 9);  // rows 1-8 were measured at first
  EXPECT_EQ(table_->rectForRow({0, 50000}), CGRect(0, top, 375, 30));
  // The jump puts row 50000 at the top of the view.
  EXPECT_EQ(table_->contentOffset().y, top);
  EXPECT_EQ(cellAt(50001)->frame(), CGRect(0, top + 30, 375, 44)) << "measured in view";
  // From the top, 30 + 10 × 44 = 470 is more than 440, so rows 50000 to 50010 show: eleven rows.
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(50000, 50011));
  EXPECT_LT(source_->heightsAsked, 100);
}

// With no sections, numberOfRows(0) still answers 0 and selecting row 0 fails without asking the
// source for anything.
TEST_F(TableViewTest, NoSectionsMeansNoRowsAndNoCells) {
  showTable({});
  EXPECT_EQ(table_->numberOfSections(), 0);
  EXPECT_EQ(table_->numberOfRows(0), 0);
  EXPECT_TRUE(source_->asked.empty());
  EXPECT_FALSE(testing::selectRow(table_, {0, 0}));
}

TEST_F(TableViewTest, SectionsFollowEachOther) {
  showTable({2, 3});
  EXPECT_THAT(table_->indexPathsForVisibleRows(),
              ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{1, 0}, IndexPath{1, 1},
                          IndexPath{1, 2}));
  // Section 1 starts right after section 0's two rows, at 2 × 44 = 88, with no space added between
  // sections.
  EXPECT_EQ(table_->rectForRow({1, 0}).minY(), 88);
}

TEST_F(TableViewTest, ATapSelectsItsRowAndTheSelectionStaysThroughScrolling) {
  showTable({40});
  // selectRow taps the row's cell, so the delegate hears about it.
  ASSERT_TRUE(testing::selectRow(table_, {0, 2}));
  EXPECT_THAT(source_->events, ElementsAre("select 2"));
  EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(cellAt(2)->isSelected());

  // Scrolling away sends row 2's cell to the queue; when row 2 shows again, its cell is set
  // selected as it is displayed.
  testing::scrollTo(table_, {0, 20});
  testing::scrollTo(table_, {0, 0});
  auto shownAgain = cellAt(2);
  EXPECT_TRUE(shownAgain->isSelected());
  EXPECT_EQ(shownAgain->selectedCalls.back(), true) << "set selected when displayed";
  EXPECT_FALSE(cellAt(3)->isSelected());

  ASSERT_TRUE(testing::selectRow(table_, {0, 3}));
  // Selecting row 3 first deselects row 2, so the delegate sees select 2, then deselect 2, then
  // select 3.
  EXPECT_THAT(source_->events, ElementsAre("select 2", "deselect 2", "select 3"));
  EXPECT_FALSE(cellAt(2)->isSelected());
  EXPECT_TRUE(cellAt(3)->isSelected());
}

TEST_F(TableViewTest, SelectingInCodeTellsTheDelegateNothingAndReloadClearsIt) {
  showTable({5});
  // Selecting in code does not call didSelectRowAt, and deselecting in code clears the cell.
  table_->selectRow(IndexPath{0, 1}, false, UITableView::ScrollPosition::none);
  EXPECT_TRUE(cellAt(1)->isSelected());
  EXPECT_TRUE(source_->events.empty());
  table_->deselectRow({0, 1}, true);
  EXPECT_FALSE(cellAt(1)->isSelected());

  table_->selectRow(IndexPath{0, 4}, false, UITableView::ScrollPosition::none);
  // reloadData drops any selection.
  table_->reloadData();
  EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
  EXPECT_FALSE(cellAt(4)->isSelected());
}

TEST_F(TableViewTest, ASelectionMadeWhileARowIsDisplayedShowsOnItsCell) {
  source_ = std::make_shared<ListSource>(std::vector<int>{4});
  source_->selectOnDisplay = IndexPath{0, 0};
  table_ = std::make_shared<UITableView>(CGRect(0, 0, 375, 440));
  table_->registerClass<RowCell>("Row");
  table_->setDataSource(source_);
  table_->setDelegate(source_);
  screen_->view()->addSubview(table_);
  window_ = testing::showInWindow(screen_);
  EXPECT_TRUE(cellAt(0)->isSelected());
  // The cell is first reset to unselected and then gets the selection made inside willDisplay,
  // giving false followed by true.
  EXPECT_THAT(cellAt(0)->selectedCalls, ElementsAre(false, true));
}

TEST_F(TableViewTest, ATapThatDoesNotReachTheCellSelectsNothing) {
  showTable({5});
  auto cover = std::make_shared<UIView>(CGRect(0, 0, 375, 440));
  screen_->view()->addSubview(cover);
  // The cover lies above the table and takes the tap, so selectRow reports false.
  EXPECT_FALSE(testing::selectRow(table_, {0, 1}));
  cover->removeFromSuperview();
  // With selection turned off the tap still lands on the cell, so selectRow returns true, yet no
  // selection and no delegate call follow.
  table_->setAllowsSelection(false);
  EXPECT_TRUE(testing::selectRow(table_, {0, 1})) << "the tap reaches the cell";
  EXPECT_TRUE(source_->events.empty());
  EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, ScrollingPrefetchesTheScreenfulBeyondTheRowsInView) {
  showTable({57});
  // With rows 10 to 19 in view, the prefetcher is offered the next screenful, rows 20 to 29.
  testing::scrollTo(table_, {0, 10});
  ASSERT_EQ(source_->prefetched.size(), 1u);
  EXPECT_EQ(rowsOf(source_->prefetched[0]), range(20, 30));
  EXPECT_EQ(rowsOf(source_->displayed), range(0, 20)) << "rows 10 to 19 were displayed";

  // Moving two rows down makes the window rows 22 to 31, of which only 30 and 31 are new.
  testing::scrollTo(table_, {0, 12});
  ASSERT_EQ(source_->prefetched.size(), 2u);
  EXPECT_EQ(rowsOf(source_->prefetched[1]), range(30, 32)) << "rows asked for once";

  // With 57 rows, row 50 cannot sit at the top of the view, so the last screenful is rows 47 to
  // 56.
  testing::scrollTo(table_, {0, 50});
  EXPECT_EQ(rowsOf(table_->indexPathsForVisibleRows()), range(47, 57))
      << "the last screenful stops at the end of the content";
}

TEST_F(TableViewTest, RowsThatLeftThePrefetchWindowAreOfferedAgainWhenTheyComeBack) {
  showTable({57});
  testing::scrollTo(table_, {0, 10});
  ASSERT_EQ(source_->prefetched.size(), 1u);
  EXPECT_EQ(rowsOf(source_->prefetched[0]), range(20, 30));

  // Back at the top, rows 20 to 29 leave the prefetch window, so returning to row 10 offers them
  // again as new.
  testing::scrollTo(table_, {0, 0});
  testing::scrollTo(table_, {0, 10});
  ASSERT_EQ(source_->prefetched.size(), 2u);
  EXPECT_EQ(rowsOf(source_->prefetched[1]), range(20, 30)) << "back in the window, offered again";

  // The window becomes rows 21 to 30, and only row 30 was not in the previous window.
  testing::scrollTo(table_, {0, 11});
  ASSERT_EQ(source_->prefetched.size(), 3u);
  EXPECT_EQ(rowsOf(source_->prefetched[2]), range(30, 31)) << "rows still in it are not";
}

// A drag where the table already is still offers the rows in view, so rows whose data is late
// are asked for again.
TEST_F(TableViewTest, AScrollThatDoesNotMoveOffersTheRowsInView) {
  showTable({57});
  testing::scrollTo(table_, {0, 50});
  const auto offered = source_->prefetched.size();
  testing::scrollTo(table_, {0, 50});
  ASSERT_EQ(source_->prefetched.size(), offered + 1);
  EXPECT_EQ(rowsOf(source_->prefetched.back()), range(47, 57));
}

TEST_F(TableViewTest, DeletingRowsKeepsTheOtherCellsAndMovesTheSelection) {
  showTable({6});
  auto fourth = cellAt(4);
  table_->selectRow(IndexPath{0, 4}, false, UITableView::ScrollPosition::none);
  // The source changes before the delete so that the count after it, 6 − 2 = 4, agrees with the
  // table's.
  source_->rows = {4};
  source_->asked.clear();
  // Rows 0, 3, 4 and 5 remain and become 0, 1, 2 and 3, so row 4's cell and the selection move to
  // row 2 and every remaining row keeps its cell.
  table_->deleteRows({{0, 1}, {0, 2}}, UITableView::RowAnimation::right);
  EXPECT_EQ(table_->numberOfRows(0), 4);
  EXPECT_EQ(cellAt(2), fourth);
  EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(source_->asked.empty()) << "no row needed a new cell";

  source_->rows = {};
  // Deleting the only section removes every cell and clears the selection.
  table_->deleteSections({0}, UITableView::RowAnimation::right);
  EXPECT_TRUE(table_->visibleCells().empty());
  EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, InsertedAndReloadedRowsAreAskedForAgain) {
  showTable({3});
  auto last = cellAt(2);
  source_->rows = {4};
  source_->asked.clear();
  // Inserting at row 0 moves each old row down by one, so the old last cell is now row 3, and only
  // the new row is asked for.
  table_->insertRows({{0, 0}}, UITableView::RowAnimation::automatic);
  EXPECT_EQ(cellAt(3), last);
  EXPECT_THAT(source_->asked, ElementsAre(IndexPath{0, 0}));

  source_->asked.clear();
  table_->reloadRows({{0, 2}, {0, 9}}, UITableView::RowAnimation::automatic);
  EXPECT_THAT(source_->asked, ElementsAre(IndexPath{0, 2})) << "a row out of view is skipped";
}

TEST_F(TableViewTest, TheBackgroundViewLiesBehindTheRows) {
  showTable({2});
  auto background = std::make_shared<UILabel>();
  // The background view becomes the first subview, behind the cells, and after layout it matches
  // the table's bounds.
  table_->setBackgroundView(background);
  testing::drain();
  EXPECT_EQ(table_->subviews().front(), background);
  EXPECT_EQ(background->frame(), table_->bounds());
  // Setting null takes the old background view out of the table.
  table_->setBackgroundView(nullptr);
  EXPECT_EQ(background->superview(), nullptr);
}

}  // namespace
}  // namespace platform::ui
