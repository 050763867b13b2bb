// A customer's equipment: pages from the server, typed search online and offline, opening a unit.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/equipment/EquipmentByCustCell.h"
#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/ui/SearchView.h"
#include "app/ui/SubmitFailureView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/EquipmentFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using Texts = std::vector<std::string>;

platform::store::ManagedObjectContext& context() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// Page `page` of 57 units numbered P001..P057, 20 to a page, claiming `total` units.
std::string pageAnswer(int page, const nlohmann::json& total = 57) {
  nlohmann::json units = nlohmann::json::array();
  for (int number = (page - 1) * 20 + 1; number <= std::min(57, page * 20); ++number) {
    char unit[16];
    std::snprintf(unit, sizeof unit, "P%03d", number);
    units.push_back({{"unitNo", unit},
                     {"serialNo", std::string("SER") + unit},
                     {"modelCode", "OAK-T5100"},
                     {"manufacturerDesc", "Oakridge"},
                     {"physicalStatus", "Available"},
                     {"barcodeNo", ""}});
  }
  return nlohmann::json{
      {"pageSize", 20}, {"pageNo", page}, {"totalCount", total}, {"equipmentDetailedList", units}}
      .dump();
}

class CustomerEquipment : public EquipmentTest {
 protected:
  void openList(const std::string& customer, const std::optional<std::string>& text = {}) {
    list = tallowmere::EquipmentsByCustomerViewController::instantiate();
    ASSERT_TRUE(list);
    if (text) {
      list->setSearchContext("100", customer, *text);
    } else {
      list->output->companyId = "100";
      list->output->customerNo = customer;
    }
    navigation->pushViewController(list, false);
    settleList();
  }
  void settleList() {
    ASSERT_TRUE(waitFor([this] {
      return list->output->q.operationCount() == 0 &&
             (!list->output->viewModel || !list->output->viewModel->isFetchInProgress ||
              manager.isOfflineMode());
    }));
    uitest::drain();
    uitest::advance(1.1);
    ASSERT_TRUE(waitFor([this] { return list->output->q.operationCount() == 0; }));
    uitest::drain();
  }
  Texts pagesAsked() {
    Texts pages;
    for (const auto& request : requestsTo(kCustomerPath))
      pages.push_back(request.json->value("PageNo", ""));
    return pages;
  }
  Texts loadedUnits() {
    Texts units;
    for (const auto& row : list->output->viewModel->results) units.push_back(row.unitNo);
    return units;
  }
  void prefetch(int row) {
    list->output->prefetchRowsAt(*list->tableView.get(), {{0, row}});
    settleList();
  }
  // Every row in view shows its own unit.
  void expectRowsInViewFilled() {
    const auto shown = list->tableView->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    for (const auto& path : shown) {
      SCOPED_TRACE(path.row);
      const auto cell = std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
          list->tableView->cellForRow(path));
      ASSERT_TRUE(cell);
      ASSERT_TRUE(cell->equipmentInfo) << "a filled row";
      seen[path.row] = cell->unitNoLbl->text().value_or("");
    }
  }
  std::shared_ptr<tallowmere::EquipmentByCustCell> row(int index) {
    return std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
        list->output->cellForRowAt(*list->tableView.get(), {0, index}));
  }

  std::shared_ptr<tallowmere::EquipmentsByCustomerViewController> list;
  std::map<int, std::string> seen;  // what filled rows showed, by row
};

// A row as wide as a pad's list: the card spans it, so the model line shows whole.
TEST(CustomerEquipmentCard, TheCardSpansItsRow) {
  auto cell = std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
      tallowmere::EquipmentByCustCell::nib()->instantiate().front());
  ASSERT_TRUE(cell);
  cell->awakeFromNib();
  cell->setFrame({0, 0, 768, cell->frame().height()});
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->containerView->frame().width(), 768 - 2 * cell->containerView->frame().minX());
  EXPECT_EQ(cell->frame().width(), 768);
}

TEST_F(CustomerEquipment, FiftySevenUnitsComeInPagesOfTwentyAndAFailedPageIsAskedAgain) {
  devServer.server().enqueueAnswer(kCustomerPath, {200, pageAnswer(1)});
  devServer.server().enqueueAnswer(kCustomerPath, {201, pageAnswer(2)});
  devServer.server().enqueueAnswer(kCustomerPath, {200, pageAnswer(2)});
  devServer.server().enqueueAnswer(kCustomerPath, {200, pageAnswer(3)});
  openList("C10001");
  const auto first = requestsTo(kCustomerPath);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(*first[0].json, (nlohmann::json{{"TenantCode", "TALLOW01"},
                                            {"CustomerNo", "C10001"},
                                            {"Company", "100"},
                                            {"EmployeeCode", "E1001"},
                                            {"CustomerCode", ""},
                                            {"PageNo", "1"},
                                            {"Prefix", ""}}));
  const auto table = list->tableView.get();
  EXPECT_EQ(table->numberOfRows(0), 57) << "paging: the server's total";
  EXPECT_EQ(loadedUnits().size(), 20u);
  EXPECT_FALSE(row(20)->equipmentInfo) << "row 20 is a loading row";
  EXPECT_FALSE(loaderShown());

  prefetch(20);
  EXPECT_EQ(loadedUnits().size(), 20u) << "a 201 page counts as failed";
  EXPECT_EQ(list->output->viewModel->currentPage, 2);
  prefetch(20);
  EXPECT_EQ(loadedUnits().size(), 40u);
  prefetch(45);
  EXPECT_EQ(loadedUnits().size(), 57u);
  EXPECT_EQ(loadedUnits().back(), "P057");
  prefetch(56);
  EXPECT_EQ(pagesAsked(), (Texts{"1", "2", "2", "3"})) << "all loaded: nothing more is asked";
  EXPECT_EQ(row(56)->unitNoLbl->text(), "P057");
}

// A jump far down the list fills the rows it shows with the pages that hold them; the pages
// between are not walked through.
TEST_F(CustomerEquipment, ALongJumpFillsTheRowsInViewFromTheirOwnPages) {
  openList("C10001");
  ASSERT_EQ(list->tableView->numberOfRows(0), 87);
  list->tableView->scrollToRow({0, 80}, platform::ui::UITableView::ScrollPosition::top, false);
  uitest::drain();
  settleList();
  expectRowsInViewFilled();
  const auto shown = list->tableView->indexPathsForVisibleRows();
  std::set<std::string> wanted{"1"};
  for (const auto& path : shown) wanted.insert(std::to_string(path.row / 20 + 1));
  const auto asked = pagesAsked();
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), wanted);
  EXPECT_EQ(asked.size(), wanted.size()) << "each page once";
  EXPECT_FALSE(wanted.contains("2")) << "rows " << shown.front().row << " on";

  // Coming back up fills the rows between with their own pages, and the list joins up.
  list->tableView->scrollToRow({0, 20}, platform::ui::UITableView::ScrollPosition::top, false);
  settleList();
  expectRowsInViewFilled();
  for (int row = 40; row < 87; row += 10) prefetch(row);
  const auto units = loadedUnits();
  ASSERT_EQ(units.size(), 87u) << "the pages that came early joined in turn";
  EXPECT_TRUE(list->output->viewModel->pagesAhead.empty());
  for (const auto& [row, unit] : seen) EXPECT_EQ(unit, units[static_cast<std::size_t>(row)]) << row;
}

// The later page answers first: each fills its own rows, and the earlier one, coming late, still
// fills its own.
TEST_F(CustomerEquipment, PagesAnsweredOutOfTurnFillTheirOwnRows) {
  openList("C10001");
  devServer.server().delayAnswers(
      kCustomerPath, [](const tallowmere::devserver::RecordedRequest& r) {
        return std::chrono::milliseconds(r.json && r.json->value("PageNo", "") == "4" ? 300 : 0);
      });
  list->tableView->scrollToRow({0, 75}, platform::ui::UITableView::ScrollPosition::top, false);
  uitest::drain();
  ASSERT_TRUE(waitFor([this] {
    uitest::drain();
    return list->output->viewModel->pagesAhead.contains(5) &&
           !list->output->viewModel->pagesAhead.contains(4);
  })) << "page 5 in before page 4";
  settleList();
  EXPECT_TRUE(list->output->viewModel->pagesAhead.contains(4));
  expectRowsInViewFilled();
  const auto asked = pagesAsked();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "4"), 1);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "5"), 1);
}

// The service stops while rows in view wait for their page: once it is back, moving the list
// (even where it already is) or showing it again asks for that page again.
TEST_F(CustomerEquipment, RowsWhosePageFailedAreAskedForAgain) {
  // Rows 80 on are all on page 5, the one page asked for there.
  const std::function<void()> moveAgain = [this] {
    list->tableView->scrollToRow({0, 80}, platform::ui::UITableView::ScrollPosition::top, false);
  };
  const std::function<void()> showAgain = [this] { list->viewWillAppear(false); };
  for (const auto& [how, again] :
       {std::pair{"moved again", moveAgain}, std::pair{"shown again", showAgain}}) {
    SCOPED_TRACE(how);
    openList("C10001");
    devServer.server().enqueueAnswer(kCustomerPath, {503, "down"});
    list->tableView->scrollToRow({0, 80}, platform::ui::UITableView::ScrollPosition::top, false);
    settleList();
    const auto shown = list->tableView->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    const auto blank = std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
        list->tableView->cellForRow(shown.back()));
    ASSERT_TRUE(blank);
    EXPECT_FALSE(blank->equipmentInfo) << "its page failed";
    const auto failedAsks = pagesAsked().size();
    EXPECT_EQ(pagesAsked().back(), "5");

    again();
    uitest::drain();
    settleList();
    EXPECT_GT(pagesAsked().size(), failedAsks);
    expectRowsInViewFilled();
  }
}

// Answers whose count no list can mean (past the bound, negative, no whole number, or fewer than
// the units the answer carries): the rows that came show, the person is told, and the table
// never lays out what the count claimed.
TEST_F(CustomerEquipment, ACountNoListCanMeanShowsTheRowsThatCameAndIsSaid) {
  for (const char* claimed :
       {"2000000000", "-1", "4294967316", "0", "19", "\"87\"", "1e300", "2.5", "null"}) {
    SCOPED_TRACE(claimed);
    devServer.server().enqueueAnswer(kCustomerPath,
                                     {200, pageAnswer(1, nlohmann::json::parse(claimed))});
    openList("C10001");
    const auto table = list->tableView.get();
    EXPECT_EQ(table->numberOfRows(0), 20) << "the rows received";
    EXPECT_EQ(row(19)->unitNoLbl->text(), "P020");
    EXPECT_LE(table->visibleCells().size(), 10u);
    const auto told = popup<tallowmere::SubmitFailureView>("SubmitFailureView");
    ASSERT_TRUE(told);
    EXPECT_THAT(told->labelSubmitMessage->text().value_or(""),
                testing::HasSubstr("count of units that can't be right"));
    ASSERT_TRUE(uitest::tap(uitest::findByText("Ok")));

    const auto asked = requestsTo(kCustomerPath).size();
    list->tableView->scrollToRow({0, 19}, platform::ui::UITableView::ScrollPosition::top, false);
    prefetch(20);
    EXPECT_EQ(requestsTo(kCustomerPath).size(), asked) << "no page past what came";
    navigation->popViewController(false);
    uitest::drain();
  }

  // A later page's count: the list shrinks to the pages that came.
  devServer.server().enqueueAnswer(kCustomerPath, {200, pageAnswer(1)});
  devServer.server().enqueueAnswer(kCustomerPath, {200, pageAnswer(2, -1)});
  openList("C10001");
  ASSERT_EQ(list->tableView->numberOfRows(0), 57);
  prefetch(20);
  EXPECT_EQ(list->tableView->numberOfRows(0), 40);
  EXPECT_EQ(row(39)->unitNoLbl->text(), "P040");
  EXPECT_TRUE(popup<tallowmere::SubmitFailureView>("SubmitFailureView"));
}

// A service whose count its pages contradict (units moved between the count and the pages): the
// list ends where the pages end it, every unit that came can be reached, no row is left blank,
// the person is told once, and looking at the end asks for nothing more.
struct ContradictedCount {
  const char* name;
  tallowmere::devserver::DevServer::AnswerRevision revise;
  std::vector<int> scrolledTo;  // rows brought to the top of the table, one after the other
  Texts pages;                  // asked for, in any order, each as often as listed
  int rows;
  friend void PrintTo(const ContradictedCount& count, std::ostream* out) { *out << count.name; }
};

class ContradictedCustomerCount : public CustomerEquipment,
                                  public ::testing::WithParamInterface<ContradictedCount> {};

TEST_P(ContradictedCustomerCount, EndsTheListAtTheUnitsThatCame) {
  devServer.server().reviseAnswers(kCustomerPath, GetParam().revise);
  openList("C10001");
  const auto table = list->tableView.get();
  for (const int top : GetParam().scrolledTo) {
    table->scrollToRow({0, std::min(top, table->numberOfRows(0) - 1)},
                       platform::ui::UITableView::ScrollPosition::top, false);
    uitest::drain();
    settleList();
  }
  // The person looks at the end of the list for a while, and comes back to it.
  for (int look = 0; look < 3; ++look) {
    const int last = table->numberOfRows(0) - 1;
    table->scrollToRow({0, last}, platform::ui::UITableView::ScrollPosition::bottom, false);
    prefetch(last);
    list->viewWillAppear(false);
    settleList();
  }
  auto asked = pagesAsked();
  auto expected = GetParam().pages;
  std::sort(asked.begin(), asked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected);

  ASSERT_EQ(table->numberOfRows(0), GetParam().rows);
  std::set<std::string> units;
  for (int index = 0; index < GetParam().rows; ++index) {
    const auto* unit = list->output->viewModel->recordAt(index);
    ASSERT_TRUE(unit) << "row " << index << " is blank";
    units.insert(unit->unitNo);
  }
  EXPECT_EQ(units.size(), static_cast<std::size_t>(GetParam().rows)) << "each unit once";
  expectRowsInViewFilled();
  int told = 0;
  for (const auto& view : uitest::findAllByClass("SubmitFailureView")) {
    told += view->window() != nullptr;
  }
  EXPECT_EQ(told, 1);
}

// The demo customer C10001 has 87 units, 20 to a page.
void countingFiveHundred(const tallowmere::devserver::RecordedRequest&, nlohmann::json& answer) {
  answer["totalCount"] = 500;
}
void secondPageCountingTwenty(const tallowmere::devserver::RecordedRequest& request,
                              nlohmann::json& answer) {
  if (request.json && request.json->value("PageNo", "") == "2") answer["totalCount"] = 20;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ContradictedCustomerCount,
    ::testing::Values(
        // The last page is short of a full one: the list ends with it.
        ContradictedCount{"AboveTheUnitsScrolledThrough",
                          countingFiveHundred,
                          {19, 39, 59, 79},
                          {"1", "2", "3", "4", "5"},
                          87},
        // A jump onto the last page: the pages above it come as their rows show.
        ContradictedCount{"AboveTheUnitsJumpedToTheirLastPage",
                          countingFiveHundred,
                          {80, 60, 40, 20, 0},
                          {"1", "2", "3", "4", "5"},
                          87},
        // A jump past the last unit: the page there is empty, and the list is what came.
        ContradictedCount{
            "AboveTheUnitsJumpedPastThem", countingFiveHundred, {499}, {"1", "25"}, 20},
        ContradictedCount{"BelowTheUnitsHeld", secondPageCountingTwenty, {19, 39}, {"1", "2"}, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted as 500, the page past the last unit answers before the page of the last units: the
// empty page ends the list, and the late page, asked for before that, still joins it.
TEST_F(CustomerEquipment, TheLastUnitsJoinWhenThePagePastThemAnswersFirst) {
  devServer.server().reviseAnswers(kCustomerPath, countingFiveHundred);
  openList("C10001");
  const auto table = list->tableView.get();
  for (const int top : {19, 39, 59}) {
    table->scrollToRow({0, top}, platform::ui::UITableView::ScrollPosition::top, false);
    uitest::drain();
    settleList();
  }
  ASSERT_EQ(loadedUnits().size(), 80u);
  devServer.server().delayAnswers(
      kCustomerPath, [](const tallowmere::devserver::RecordedRequest& r) {
        return std::chrono::milliseconds(r.json && r.json->value("PageNo", "") == "5" ? 300 : 0);
      });
  // Rows 96 to 103: the last units' page and the one past them.
  table->scrollToRow({0, 96}, platform::ui::UITableView::ScrollPosition::top, false);
  uitest::drain();
  ASSERT_TRUE(waitFor([this] {
    uitest::drain();
    return list->output->viewModel->countDamaged;
  })) << "the empty page first";
  EXPECT_EQ(table->numberOfRows(0), 80);
  settleList();

  auto asked = pagesAsked();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (Texts{"1", "2", "3", "4", "5", "6"}));
  ASSERT_EQ(table->numberOfRows(0), 87);
  EXPECT_EQ(loadedUnits().size(), 87u);
  expectRowsInViewFilled();
}

TEST_F(CustomerEquipment, TypingOnlineAsksAgainWithThePrefixAfterASecond) {
  openList("C10001");
  EXPECT_EQ(list->output->viewModel->total, 87);
  const auto field = list->searchView->textField.get();
  ASSERT_TRUE(uitest::typeText(field, "N1000"));
  uitest::drain();
  EXPECT_EQ(requestsTo(kCustomerPath).size(), 1u) << "nothing before the second has passed";
  settleList();
  // Each keystroke's look-up goes out on its own thread, so the server may see them in any order.
  const auto sent = requestsTo(kCustomerPath);
  ASSERT_GE(sent.size(), 2u);
  const auto typed = std::find_if(sent.begin(), sent.end(), [](const auto& request) {
    return request.json->value("Prefix", "") == "N1000";
  });
  ASSERT_NE(typed, sent.end());
  EXPECT_EQ(typed->json->value("PageNo", ""), "1");
  const auto units = loadedUnits();
  ASSERT_FALSE(units.empty());
  for (const auto& unit : units) EXPECT_THAT(unit, testing::HasSubstr("N1000"));
  EXPECT_EQ(list->tableView->numberOfRows(0), list->output->viewModel->total);
}

// After an edit or a clear the new search's list pages on to its end, as on opening.
TEST_F(CustomerEquipment, AnEditThenAClearPageOnThroughTheNewSearchsTotal) {
  openList("C10001");
  const auto field = list->searchView->textField.get();
  const auto walkToTheEnd = [this](int total) {
    for (int page = 1; page * 20 < total; ++page) prefetch(page * 20);
    EXPECT_EQ(loadedUnits().size(), static_cast<std::size_t>(total));
    EXPECT_TRUE(row(total - 1)->equipmentInfo) << "the last row is filled";
  };
  struct Step {
    std::function<void()> act;
    const char* prefix;
    int total;
  };
  const Step steps[] = {
      {[&] { ASSERT_TRUE(uitest::typeText(field, "N1")); }, "N1", 87},
      {[&] { ASSERT_TRUE(uitest::typeText(field, "01")); }, "N101", 6},
      {[&] { list->searchView->close(list->searchView->closeIconView.get().get()); }, "", 87},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.prefix);
    step.act();
    settleList();
    ASSERT_TRUE(list->output->viewModel);
    EXPECT_EQ(list->output->viewModel->searchText, step.prefix);
    EXPECT_EQ(list->tableView->numberOfRows(0), step.total);
    walkToTheEnd(step.total);
    EXPECT_EQ(requestsTo(kCustomerPath).back().json->value("Prefix", "-"), step.prefix);
  }
}

TEST_F(CustomerEquipment, AClearWithdrawsTheLookUpsOfEarlierKeystrokes) {
  openList("C10001");
  const auto sentBefore = requestsTo(kCustomerPath).size();
  ASSERT_TRUE(uitest::typeText(list->searchView->textField.get(), "N1000"));
  list->searchView->close(list->searchView->closeIconView.get().get());
  settleList();
  const auto sent = requestsTo(kCustomerPath);
  ASSERT_EQ(sent.size(), sentBefore + 1) << "only the cleared field's list is asked for";
  EXPECT_EQ(sent.back().json->value("Prefix", "-"), "");
  EXPECT_EQ(list->output->viewModel->searchText, "");
  EXPECT_EQ(list->tableView->numberOfRows(0), 87) << "the whole list, page by page";
  EXPECT_EQ(loadedUnits().size(), 20u);
  EXPECT_FALSE(list->output->requestToServer);
}

TEST_F(CustomerEquipment, AnOlderPrefixsListNeverShowsAndTheSpinnerWaitsForTheNewest) {
  openList("C10001");
  const auto sentBefore = requestsTo(kCustomerPath).size();
  // The list for "N" is still on its way when the next key comes.
  devServer.server().delayAnswers(
      kCustomerPath, [](const tallowmere::devserver::RecordedRequest& r) {
        return std::chrono::milliseconds(r.json && r.json->value("Prefix", "") == "N" ? 300 : 0);
      });
  const auto showsSpinner = [this] {
    list->tableView->reloadData();
    uitest::drain();
    const auto& background = list->tableView->backgroundView();
    return background && !background->subviews().empty() &&
           std::dynamic_pointer_cast<platform::ui::UIActivityIndicatorView>(
               background->subviews().front()) != nullptr;
  };
  const auto field = list->searchView->textField.get();
  ASSERT_TRUE(uitest::typeText(field, "N"));
  EXPECT_TRUE(showsSpinner()) << "from the keystroke";
  uitest::advance(1);
  ASSERT_TRUE(waitFor([&] { return requestsTo(kCustomerPath).size() == sentBefore + 1; }));
  ASSERT_TRUE(uitest::typeText(field, "1"));
  ASSERT_TRUE(waitFor([&] { return list->output->q.operationCount() == 0; }));
  EXPECT_TRUE(showsSpinner()) << "the answer for N ends no wait";
  EXPECT_EQ(list->tableView->numberOfRows(0), 0) << "nor does it show under N1";
  settleList();
  EXPECT_FALSE(showsSpinner());
  EXPECT_EQ(list->output->viewModel->searchText, "N1");
  EXPECT_GT(list->tableView->numberOfRows(0), 0);
  EXPECT_EQ(requestsTo(kCustomerPath).back().json->value("Prefix", ""), "N1");
}

TEST_F(CustomerEquipment, OfflineTheKeptUnitsShowAndTypingFiltersThem) {
  for (const auto& [unit, serial] :
       {std::pair{"N10001", "x12y"}, std::pair{"N10012", "ABC"}, std::pair{"N10004", "RCH99"}}) {
    tallowmere::EquipmentByCustDetails::EquipmentInfo info;
    info.unitNo = unit;
    info.serialNo = serial;
    ASSERT_TRUE(tallowmere::Customer_Unit_Details::add(info, "C10001", context()));
  }
  tallowmere::Customer_Unit_Details::updateOffline("N10004", "C10001", "true", context());
  goOffline();
  openList("C10001");
  EXPECT_EQ(loadedUnits(), (Texts{"N10001", "N10012", "N10004"}));
  EXPECT_EQ(list->tableView->numberOfRows(0), 3);
  EXPECT_TRUE(row(0)->barcodeStackView->isHidden()) << "no barcodes offline";
  EXPECT_FALSE(row(2)->offlineAvailabilityLbl->isHidden()) << "N10004 is kept offline";
  EXPECT_TRUE(row(0)->offlineAvailabilityLbl->isHidden());

  ASSERT_TRUE(uitest::typeText(list->searchView->textField.get(), "12"));
  uitest::drain();
  EXPECT_EQ(list->tableView->numberOfRows(0), 2) << "N10012 by unit, N10001 by serial";
  ASSERT_TRUE(uitest::deleteBackward(list->searchView->textField.get(), 2));
  uitest::drain();
  EXPECT_EQ(list->tableView->numberOfRows(0), 3);
  EXPECT_TRUE(requestsTo(kCustomerPath).empty());
}

TEST_F(CustomerEquipment, ATappedUnitIsKeptForTheCustomerAndOpens) {
  openList("C10001");
  ASSERT_TRUE(uitest::selectRow(list->tableView.get(), {0, 0}));
  settle();
  screen = std::dynamic_pointer_cast<tallowmere::UnitConfigurationViewController>(
      navigation->topViewController());
  ASSERT_TRUE(screen) << "the unit's configuration opens";
  settle();
  const auto unitNo = loadedUnits().front();
  EXPECT_EQ(screen->output->unitNo, unitNo);
  EXPECT_EQ(screen->output->searchCriteriaOption, tallowmere::SearchCriteriaOptions::customerName);
  EXPECT_FALSE(
      tallowmere::Customer_Unit_Details::fetchByCustomerAndUnit("C10001", unitNo, context())
          .empty());
  const auto searches = tallowmere::Recent_Search_Details::fetchList(context());
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].customerId(), "C10001");
  EXPECT_EQ(searches[0].unitNo(), unitNo);
}

}  // namespace
}  // namespace tests
