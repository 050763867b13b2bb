// Type-ahead, which answers show, the four look-ups online and offline, and the settings.
#include <gtest/gtest.h>

#include <set>

#include "app/model/AppConfigDetails.h"
#include "app/model/App_Configuration.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/search/SearchFixture.h"

namespace tests {
namespace {

using tallowmere::SearchCriteriaOptions;
using tallowmere::devserver::ScriptedAnswer;
namespace uitest = platform::ui::testing;

// Gives each unit a serial of "S-" plus its number and a barcode of "B-" plus its number. {"N1"}
// gives one entry with serialNo "S-N1" and a totalCount of 1; an empty list gives an empty array
// and a count of 0.
std::string unitsAnswer(const std::vector<std::string>& units) {
  auto list = nlohmann::json::array();
  for (const auto& unit : units) {
    list.push_back({{"unitNo", unit},
                    {"serialNo", "S-" + unit},
                    {"barcodeNo", "B-" + unit},
                    {"manufacturer", "OAK"},
                    {"manufacturerDesc", "Oakridge"}});
  }
  return nlohmann::json{{"equipmentsList", list}, {"totalCount", units.size()}}.dump();
}

// Same shape as the unit answer, but with a customersList; each id gets the name "Name " plus the
// id.
std::string customersAnswer(const std::vector<std::string>& customers) {
  auto list = nlohmann::json::array();
  for (const auto& id : customers) {
    list.push_back({{"customerId", id}, {"customerName", "Name " + id}, {"city", "Millbrook"}});
  }
  return nlohmann::json{{"customersList", list}, {"totalCount", customers.size()}}.dump();
}

// All configuration rows are deleted first, so an empty list leaves no settings at all. Repeated
// keys are stored as given, which one settings case depends on.
void storeConfiguration(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> list;
  for (const auto& [key, value] : rows) {
    tallowmere::AppConfigDetails::AppConfigInfo info;
    info.key = key;
    info.value = value;
    list.push_back(info);
  }
  auto& context = SearchInteractorTest::context();
  tallowmere::App_Configuration::deleteAll(context);
  tallowmere::App_Configuration::replaceList(list, context);
}

using SearchLookupsTest = SearchInteractorTest;

TEST_F(SearchLookupsTest, EachKeystrokeSendsItsOwnLookUpAndOnlyTheAnswerToTheFieldsTextShows) {
  open(SearchCriteriaOptions::unitNo);
  // Answers come back last-sent first: the first request's answer is the last to arrive.
  demo.server().enqueueAnswer(kUnitPath,
                              {200, unitsAnswer({"N10-FIRST"}), std::chrono::milliseconds(900)});
  demo.server().enqueueAnswer(kUnitPath,
                              {200, unitsAnswer({"N10-SECOND"}), std::chrono::milliseconds(450)});
  demo.server().enqueueAnswer(kUnitPath, {200, unitsAnswer({"N10-THIRD"})});

  // Keystrokes come 0.2 s apart, and each one later goes out as its own request.
  type("N");
  uitest::advance(0.2);
  type("1");
  uitest::advance(0.2);
  type("0");
  // Keystrokes fall at 0, 0.2 and 0.4 s; the steps reach 0.5, 0.7 and 0.9 s, and after each one
  // more request is expected. So each look-up goes out 0.5 s after its keystroke.
  for (std::size_t sent = 1; sent <= 3; ++sent) {
    uitest::advance(sent == 1 ? 0.1 : 0.2);
    ASSERT_TRUE(waitFor([&] { return requestsTo(kUnitPath).size() == sent; })) << sent;
  }
  const auto requests = requestsTo(kUnitPath);
  std::vector<std::string> texts;
  // The request body carries the field's text under "UnitNo".
  for (const auto& request : requests) texts.push_back(request.json->value("UnitNo", ""));
  EXPECT_EQ(texts, (std::vector<std::string>{"N", "N1", "N10"})) << "no keystroke withdraws one";
  EXPECT_EQ(requests[0].json->value("Company", ""), "100");
  // The employee code expected for the signed-in demo user, and the token the server currently
  // holds.
  EXPECT_EQ(requests[0].json->value("EmployeeCode", ""), "E1001");
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + demo.server().currentToken());

  // The third answer has no delay, so it arrives first, while the other two are still pending.
  ASSERT_TRUE(waitFor([&] { return !interactor->searchResults.empty(); }));
  uitest::drain();
  EXPECT_EQ(shownUnits(), std::vector<std::string>{"N10-THIRD"})
      << "the answer to the field's text shows as soon as it is in";
  // The wait for an answer ends once the field's own answer is in, even with older answers still
  // on their way.
  EXPECT_FALSE(interactor->awaitingAnswer);
  // Settling lets the 450 ms and 900 ms answers arrive as well; they must not replace the rows.
  settle();
  EXPECT_EQ(shownUnits(), std::vector<std::string>{"N10-THIRD"})
      << "the answers to N and N1, arriving later, are not drawn";
  EXPECT_EQ(interactor->tableView->numberOfRows(0), 1);
}

TEST_F(SearchLookupsTest, AnAnswerShowsOnlyWhileItsTextIsStillTheFieldsText) {
  struct Case {
    SearchCriteriaOptions criterion;
    const char* path;
    std::string olderAnswer;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {SearchCriteriaOptions::unitNo, kUnitPath, unitsAnswer({"ZQ-OLD"}), {}},
      {SearchCriteriaOptions::serialNo, kSerialPath, unitsAnswer({"ZQ-OLD"}), {"serialNoMatch:ZQ"}},
      {SearchCriteriaOptions::barcodeScan,
       kBarcodePath,
       unitsAnswer({"ZQ-OLD"}),
       {"barcodeNoMatch:ZQ"}},
      {SearchCriteriaOptions::customerName, kCustomerPath, customersAnswer({"ZQ-OLD"}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(tallowmere::rawValue(c.criterion));
    open(c.criterion);
    // The look-up for "Z" is answered after the one for "ZQ", which finds nothing; its rows would
    // pass the unit filter for "ZQ" too.
    demo.server().enqueueAnswer(c.path, {200, c.olderAnswer, std::chrono::milliseconds(600)});
    // An empty JSON object as the body means the look-up for "ZQ" finds nothing.
    demo.server().enqueueAnswer(c.path, {200, nlohmann::json::object().dump()});
    type("Z");
    uitest::advance(0.5);
    ASSERT_TRUE(waitFor([&] { return requestsTo(c.path).size() == 1; }));
    type("Q");
    uitest::advance(0.5);
    settle();
    EXPECT_TRUE(shownUnits().empty());
    EXPECT_TRUE(shownCustomers().empty());
    // Serial and barcode criteria report no match for "ZQ", because the current text's answer is
    // empty; unit and customer criteria raise no call at all.
    EXPECT_EQ(output->calls, c.calls);
    EXPECT_EQ(noDataText(), "No data available");
  }
}

TEST_F(SearchLookupsTest, ALookUpWithdrawnBeforeItStartsDoesNotFreezeTheList) {
  open(SearchCriteriaOptions::unitNo);
  // A suspended queue holds operations without running them, so the look-ups pile up.
  interactor->procedureQueue.setSuspended(true);
  type("N1");
  uitest::advance(0.5);
  // The two typed characters are two operations waiting in the queue.
  EXPECT_EQ(interactor->procedureQueue.operationCount(), 2u);
  type("0");  // withdraws both waiting look-ups
  uitest::drain();
  // No withdrawn look-up ran, so the screen still waits, now for the look-up of "N10".
  EXPECT_TRUE(interactor->awaitingAnswer);

  interactor->procedureQueue.setSuspended(false);
  uitest::advance(0.5);
  settle();
  // Only the look-up for "N10" ever reaches the server.
  EXPECT_EQ(requestsTo(kUnitPath).size(), 1u);
  EXPECT_FALSE(interactor->awaitingAnswer);
  EXPECT_FALSE(interactor->searchResults.empty()) << "the last keystroke's answer shows";
  for (const auto& unit : shownUnits()) EXPECT_NE(unit.find("N10"), std::string::npos) << unit;
}

// shown holds the expected unit numbers or customer ids; calls holds the expected calls on the
// output.
struct StatusCase {
  SearchCriteriaOptions criterion;
  const char* path;
  int status;
  std::string body;
  std::vector<std::string> shown;
  std::vector<std::string> calls;
};

// The unit criterion keeps rows whose number holds the text, ignoring case: "ab" keeps XAB1 and
// drops X1. The 201 barcode case shows that an answer with another status and a non-object body
// still reports no match.
TEST_F(SearchLookupsTest, AnswersByStatusAndCriterion) {
  const std::string error = R"({"error":"failed"})";
  const std::vector<StatusCase> cases{
      // Unit answers keep the rows whose number holds the text; the others show all.
      {SearchCriteriaOptions::unitNo, kUnitPath, 200, unitsAnswer({"XAB1", "X1"}), {"XAB1"}, {}},
      {SearchCriteriaOptions::serialNo,
       kSerialPath,
       200,
       unitsAnswer({"XAB1", "X1"}),
       {"XAB1", "X1"},
       {}},
      {SearchCriteriaOptions::barcodeScan,
       kBarcodePath,
       200,
       unitsAnswer({"XAB1", "X1"}),
       {"XAB1", "X1"},
       {}},
      {SearchCriteriaOptions::customerName,
       kCustomerPath,
       200,
       customersAnswer({"C1", "C2"}),
       {"C1", "C2"},
       {}},
      {SearchCriteriaOptions::unitNo, kUnitPath, 200, unitsAnswer({}), {}, {}},
      {SearchCriteriaOptions::serialNo,
       kSerialPath,
       200,
       unitsAnswer({}),
       {},
       {"serialNoMatch:ab"}},
      {SearchCriteriaOptions::barcodeScan,
       kBarcodePath,
       200,
       unitsAnswer({}),
       {},
       {"barcodeNoMatch:ab"}},
      {SearchCriteriaOptions::customerName, kCustomerPath, 200, customersAnswer({}), {}, {}},
      {SearchCriteriaOptions::barcodeScan, kBarcodePath, 201, "[1, 2]", {}, {"barcodeNoMatch:ab"}},
  };
  std::vector<StatusCase> all = cases;
  // Each of the four criteria also gets a 500 case, which shows the general failure pop-up, and a
  // 503 case, which shows nothing.
  for (const auto& [criterion, path] : std::vector<std::pair<SearchCriteriaOptions, const char*>>{
           {SearchCriteriaOptions::unitNo, kUnitPath},
           {SearchCriteriaOptions::serialNo, kSerialPath},
           {SearchCriteriaOptions::barcodeScan, kBarcodePath},
           {SearchCriteriaOptions::customerName, kCustomerPath}}) {
    all.push_back({criterion, path, 500, error, {}, {"failure:Error/Something went wrong."}});
    all.push_back({criterion, path, 503, error, {}, {}});
  }
  for (const auto& c : all) {
    SCOPED_TRACE(std::string(tallowmere::rawValue(c.criterion)) + " " + std::to_string(c.status));
    open(c.criterion);
    demo.server().enqueueAnswer(c.path, {c.status, c.body});
    // Pasting makes "ab" arrive as one edit, so each case sends a single look-up.
    ASSERT_TRUE(uitest::paste(interactor->searchView->textField.get(), "ab"));
    uitest::advance(0.5);
    settle();
    EXPECT_EQ(c.criterion == SearchCriteriaOptions::customerName ? shownCustomers() : shownUnits(),
              c.shown);
    EXPECT_EQ(output->calls, c.calls);
    EXPECT_FALSE(interactor->awaitingAnswer);
    // The no-data label is only checked when no rows are expected.
    if (c.shown.empty()) {
      EXPECT_EQ(noDataText(), "No data available");
    }
  }
}

TEST_F(SearchLookupsTest, OfflineEachCriterionReadsTheStore) {
  // UNITE-9 is not kept offline and never shows. OTHER-1 has an empty physical status yet is still
  // listed in the serial case.
  storeUnit("UNITÉ-7", "SER-7", true);
  storeUnit("unite-70", "SER-70", true);
  storeUnit("OTHER-1", "SER-1", true, "");
  storeUnit("UNITE-9", "SER-9", false);
  storeCustomer("C-ÉTÉ", "Summer Works", true);
  storeCustomer("C-ETE-2", "Not kept", false);
  // The switch is set before any screen opens, so no case has a network.
  goOffline();
  struct Case {
    SearchCriteriaOptions criterion;
    std::string typed;
    std::vector<std::string> shown;
  } cases[] = {
      // Case and accents are ignored; only units kept offline count.
      {SearchCriteriaOptions::unitNo, "unite-7", {"UNITÉ-7", "unite-70"}},
      // The serial text is not used: every kept unit.
      {SearchCriteriaOptions::serialNo, "zzz", {"UNITÉ-7", "unite-70", "OTHER-1"}},
      {SearchCriteriaOptions::customerName, "c-ete", {"C-ÉTÉ"}},
      // Barcodes need the server: nothing is sent without a network.
      {SearchCriteriaOptions::barcodeScan, "B-UNIT", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(tallowmere::rawValue(c.criterion));
    open(c.criterion);
    type(c.typed);
    uitest::advance(0.5);
    settle();
    EXPECT_EQ(c.criterion == SearchCriteriaOptions::customerName ? shownCustomers() : shownUnits(),
              c.shown);
    EXPECT_TRUE(output->calls.empty()) << "offline shows no pop-up";
    EXPECT_EQ(output->loaderShown, 0);
    EXPECT_FALSE(interactor->awaitingAnswer);
    // With no rows, the table reports no sections at all rather than one empty section.
    EXPECT_EQ(interactor->tableView->numberOfSections(), c.shown.empty() ? 0 : 1);
  }
  // Only the sign-in made by the constructor may appear in the server's log.
  EXPECT_TRUE(demo.server().requests().size() <= 1u) << "only the sign-in reached the server";
  EXPECT_EQ(noDataText(), "No data available");
}

TEST_F(SearchLookupsTest, CustomerTextIsSentWithEveryApostropheDoubled) {
  open(SearchCriteriaOptions::customerName);
  // As the expected value shows, the request must carry "O''Brien" with two plain apostrophes; the
  // demo server's answer then lists C10003.
  ASSERT_TRUE(uitest::paste(interactor->searchView->textField.get(),
                            "O\xE2\x80\x99"
                            "Brien"));
  uitest::advance(0.5);
  settle();
  ASSERT_EQ(requestsTo(kCustomerPath).size(), 1u);
  EXPECT_EQ(requestsTo(kCustomerPath)[0].json->value("CustomerNo", ""), "O''Brien");
  EXPECT_EQ(shownCustomers(), std::vector<std::string>{"C10003"});
}

TEST_F(SearchLookupsTest, SettingsThumbnailsAndCharacterLimit) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> rows;
    bool thumbnails;
    int limit;
  } cases[] = {
      {{}, false, 1},
      {{{"ThumbSource", ""}, {"AutoCharLimit", ""}}, false, 1},
      {{{"ThumbSource", "NoNe"}, {"AutoCharLimit", "abc"}}, false, 1},
      {{{"ThumbSource", "https://images.example/"}, {"AutoCharLimit", " 3"}}, true, 1},
      {{{"ThumbSource", "none"}, {"AutoCharLimit", "3"}}, false, 3},
      {{{"AutoCharLimit", "+3"}}, false, 3},
      {{{"AutoCharLimit", "0"}, {"AutoCharLimit", "5"}}, false, 0},
      {{{"AutoCharLimit", "-2"}}, false, -2},
  };
  for (const auto& c : cases) {
    storeConfiguration(c.rows);
    open(SearchCriteriaOptions::unitNo);
    // Streaming the row count tells the cases apart in a failure.
    EXPECT_EQ(interactor->isShowingThumbnail, c.thumbnails) << c.rows.size();
    EXPECT_EQ(interactor->autoCharLimit, c.limit) << c.rows.size();
  }
}

TEST_F(SearchLookupsTest, TextShorterThanTheLimitSendsNothingAndEmptiesTheList) {
  storeConfiguration({{"AutoCharLimit", "3"}});
  open(SearchCriteriaOptions::serialNo);
  // Two placeholder rows let the test show that a too-short text empties the list.
  interactor->searchResults.resize(2);
  type("  N1 ");  // blanks do not count
  uitest::advance(1);
  EXPECT_TRUE(interactor->searchResults.empty());
  EXPECT_TRUE(interactor->serialNumberCheckInAnywayView->isHidden());
  EXPECT_TRUE(requestsTo(kSerialPath).empty());
  type("0");
  uitest::advance(0.5);
  settle();
  ASSERT_EQ(requestsTo(kSerialPath).size(), 1u);
  // Blanks are trimmed at both ends but the inner one is kept: "  N1 " plus "0" is sent as "N1 0".
  EXPECT_EQ(requestsTo(kSerialPath)[0].json->value("SerialNo", ""), "N1 0");
}

TEST_F(SearchLookupsTest, WithLimitZeroAnEmptiedFieldStillLooksUp) {
  storeConfiguration({{"AutoCharLimit", "0"}});
  open(SearchCriteriaOptions::unitNo);
  type("N");
  // Backspacing empties the field; with a limit of 0, the empty text still counts as long enough.
  ASSERT_TRUE(uitest::deleteBackward(interactor->searchView->textField.get()));
  uitest::advance(0.5);
  settle();
  // Both look-ups are on their way at once, so they reach the server in either order.
  std::multiset<std::string> sent;
  // A missing "UnitNo" would show as "-", so an empty string here means the key was sent empty.
  for (const auto& request : requestsTo(kUnitPath)) sent.insert(request.json->value("UnitNo", "-"));
  EXPECT_EQ(sent, (std::multiset<std::string>{"N", ""}));
}

TEST_F(SearchLookupsTest, AUnitAnswerAfterTheTextWasShortenedBelowTheLimitEmptiesTheList) {
  storeConfiguration({{"AutoCharLimit", "2"}});
  open(SearchCriteriaOptions::unitNo);
  // The answer for "N1" is delayed 300 ms, so it arrives after the backspace has cut the text to
  // "N", below the limit of 2.
  demo.server().enqueueAnswer(kUnitPath,
                              {200, unitsAnswer({"N1A"}), std::chrono::milliseconds(300)});
  ASSERT_TRUE(uitest::paste(interactor->searchView->textField.get(), "N1"));
  uitest::advance(0.5);
  ASSERT_TRUE(waitFor([&] { return requestsTo(kUnitPath).size() == 1; }));
  ASSERT_TRUE(uitest::deleteBackward(interactor->searchView->textField.get()));
  settle();
  EXPECT_TRUE(interactor->searchResults.empty());
  EXPECT_FALSE(interactor->awaitingAnswer);
}

TEST_F(SearchLookupsTest, ClearingTheBarEmptiesTheListAndTheSearchText) {
  open(SearchCriteriaOptions::barcodeScan);
  type("TM000000");
  uitest::advance(0.5);
  settle();
  ASSERT_FALSE(interactor->searchResults.empty());
  // Closing goes through the bar's close icon, as tapping it would.
  interactor->searchView->close(interactor->searchView->closeIconView.get().get());
  uitest::drain();
  EXPECT_TRUE(interactor->searchResults.empty());
  EXPECT_TRUE(interactor->serialNumberCheckInAnywayView->isHidden());
  EXPECT_EQ(interactor->searchText, "") << "the field's text, whose answers alone show";
  EXPECT_EQ(interactor->searchView->textField->text(), "");
  EXPECT_EQ(noDataText(), "No data available");
}

TEST_F(SearchLookupsTest, AnEmptiedFieldShowsNoRowsAndSendsNothingMore) {
  struct Case {
    const char* how;
    bool sentBeforeEmptying;
  } cases[] = {{"clear", false}, {"backspace", false}, {"clear", true}, {"backspace", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.sentBeforeEmptying ? " after sending" : " at once"));
    open(SearchCriteriaOptions::customerName);
    const auto sentBefore = requestsTo(kCustomerPath).size();
    if (c.sentBeforeEmptying) {
      // Answers still on their way when the field is emptied.
      for (int i = 0; i < 7; ++i) {
        demo.server().enqueueAnswer(
            kCustomerPath, {200, customersAnswer({"C10001"}), std::chrono::milliseconds(300)});
      }
    }
    // "Granite" has seven characters, so it sends seven look-ups, and seven backspaces empty the
    // field.
    type("Granite");
    if (c.sentBeforeEmptying) {
      uitest::advance(0.5);
      // Waits until all seven look-ups from the typing have reached the server.
      ASSERT_TRUE(waitFor([&] { return requestsTo(kCustomerPath).size() == sentBefore + 7; }));
    }
    const auto field = interactor->searchView->textField.get();
    if (std::string(c.how) == "clear") {
      interactor->searchView->close(interactor->searchView->closeIconView.get().get());
    } else {
      ASSERT_TRUE(uitest::deleteBackward(field, 7));
    }
    EXPECT_EQ(field->text(), "");
    uitest::advance(1);
    settle();
    EXPECT_TRUE(shownCustomers().empty());
    EXPECT_FALSE(interactor->awaitingAnswer);
    EXPECT_EQ(noDataText(), "No data available");
    // The request count stays where it was when the field was emptied.
    EXPECT_EQ(requestsTo(kCustomerPath).size(), sentBefore + (c.sentBeforeEmptying ? 7 : 0))
        << "the look-ups still waiting are withdrawn";
  }
}

TEST_F(SearchLookupsTest, TheSpinnerShowsFromTheKeystrokeUntilTheFieldsAnswerIsIn) {
  open(SearchCriteriaOptions::serialNo);
  ASSERT_TRUE(uitest::paste(interactor->searchView->textField.get(), "ZZZ-NONE"));
  // Whenever the table asks again before the look-up has gone out, it waits for it.
  interactor->tableView->reloadData();
  uitest::drain();
  EXPECT_TRUE(interactor->awaitingAnswer);
  EXPECT_TRUE(showsSpinner());
  uitest::advance(0.4);
  interactor->tableView->reloadData();
  uitest::drain();
  EXPECT_TRUE(showsSpinner()) << "still before the look-up is sent";
  // 0.4 s plus 0.1 s reaches the half second after which the look-up is sent.
  uitest::advance(0.1);
  settle();
  EXPECT_FALSE(interactor->awaitingAnswer);
  EXPECT_FALSE(showsSpinner());
  EXPECT_EQ(noDataText(), "No data available");
  EXPECT_EQ(output->calls, std::vector<std::string>{"serialNoMatch:ZZZ-NONE"});
}

TEST_F(SearchLookupsTest, ScannedSerialNumberLooksUpAndFillsTheField) {
  open(std::nullopt);
  // With no criterion set, scanning a serial number switches the criterion to serial.
  interactor->searchSerialNumber("ZZ-NO-SUCH");
  EXPECT_EQ(interactor->searchCriteriaOption, SearchCriteriaOptions::serialNo);
  uitest::drain();
  EXPECT_EQ(output->loaderShown, 1);
  settle();
  EXPECT_EQ(output->calls, std::vector<std::string>{"serialNoMatch:ZZ-NO-SUCH"});
  // At least one hide is required; more than one is allowed.
  EXPECT_GE(output->loaderHidden, 1);
  EXPECT_FALSE(interactor->awaitingAnswer);
  uitest::advance(0.1);
  // The field shows the scanned text only after a short advance of the clock.
  EXPECT_EQ(interactor->searchView->textField->text(), "ZZ-NO-SUCH");
}

TEST_F(SearchLookupsTest, ScannedBarcodeFindsItsUnit) {
  open(std::nullopt);
  // The demo server knows this barcode as unit N10001.
  interactor->searchBarcode("TM0000001");
  EXPECT_EQ(interactor->searchCriteriaOption, SearchCriteriaOptions::barcodeScan);
  uitest::drain();
  settle();
  EXPECT_EQ(shownUnits(), std::vector<std::string>{"N10001"});
  EXPECT_EQ(output->loaderShown, 1);
  EXPECT_GE(output->loaderHidden, 1);
}

TEST_F(SearchLookupsTest, ScannedSerialNumberOfflineListsStoredUnitsWhetherKeptOrNot) {
  // Offline, a scanned serial lists stored units whose serial holds the text, ignoring case.
  // "SER-ABC" matches "SER-ABC" and "ser-abcd" but not "OTHER", and unlike a typed search it also
  // lists U1, which is not kept offline.
  storeUnit("U1", "SER-ABC", false);
  storeUnit("U2", "ser-abcd", true);
  storeUnit("U3", "OTHER", true);
  goOffline();
  open(std::nullopt);
  interactor->searchSerialNumber("SER-ABC");
  uitest::drain();
  EXPECT_EQ(shownUnits(), (std::vector<std::string>{"U1", "U2"}));
  EXPECT_EQ(output->loaderShown, 0);
}

TEST_F(SearchLookupsTest, WithoutCriterionTheTableShowsCustomersAndTypingLooksNothingUp) {
  open(std::nullopt);
  // Rows are placed by hand; without a criterion the table draws from the customer results.
  interactor->custSearchResults.resize(1);
  interactor->custSearchResults[0].customerId = "C1";
  interactor->reloadTableView();
  EXPECT_EQ(interactor->tableView->numberOfRows(0), 1);
  type("N1");
  uitest::advance(1);
  // Neither the unit look-up nor the customer look-up is sent while no criterion is set.
  EXPECT_TRUE(demo.server().requestsTo(kUnitPath).empty());
  EXPECT_TRUE(demo.server().requestsTo(kCustomerPath).empty());
}

}  // namespace
}  // namespace tests
