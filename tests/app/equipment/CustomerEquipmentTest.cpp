// A customer's equipment: pages from the server, typed search online and offline, opening a unit.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/equipment/EquipmentByCustCell.h"
#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/ui/SearchView.h"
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

// Page `page` of 57 units numbered P001..P057, 20 to a page.
std::string pageAnswer(int page) {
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
      {"pageSize", 20}, {"pageNo", page}, {"totalCount", 57}, {"equipmentDetailedList", units}}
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
  std::shared_ptr<tallowmere::EquipmentByCustCell> row(int index) {
    return std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
        list->output->cellForRowAt(*list->tableView.get(), {0, index}));
  }

  std::shared_ptr<tallowmere::EquipmentsByCustomerViewController> list;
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

// A jump far down the list fills the rows it shows: the pages up to theirs come, each once.
TEST_F(CustomerEquipment, ALongJumpFillsTheRowsInView) {
  openList("C10001");
  ASSERT_EQ(list->tableView->numberOfRows(0), 87);
  list->tableView->scrollToRow({0, 80}, platform::ui::UITableView::ScrollPosition::top, false);
  uitest::drain();
  settleList();
  const auto shown = list->tableView->indexPathsForVisibleRows();
  ASSERT_FALSE(shown.empty());
  EXPECT_GE(shown.front().row, 70);
  for (const auto& path : shown) {
    SCOPED_TRACE(path.row);
    const auto cell = std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
        list->tableView->cellForRow(path));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->equipmentInfo) << "a filled row";
    EXPECT_EQ(cell->unitNoLbl->text(), loadedUnits()[static_cast<std::size_t>(path.row)]);
  }
  EXPECT_EQ(pagesAsked(), (Texts{"1", "2", "3", "4", "5"}));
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
