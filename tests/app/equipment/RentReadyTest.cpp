// The rent-ready switch of a unit card: who may turn it, and what a change asks of the server.
#include <gmock/gmock.h>

#include <functional>

#include "app/equipment/EquipmentByUnitCell.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SubmitFailureView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/EquipmentFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::EquipmentByUnitCell;
using tallowmere::LabelSwitchState;
using Row = tallowmere::EquipmentByUnitDetails::ConfigurationInfo;

// One row of the table below: the equipment type and rent-ready code given to a card, whether the
// switch should then be in state R, and whether the user may turn it.
struct SwitchCase {
  const char* equipmentType;
  const char* rentReady;
  bool on;
  bool turnable;
};

// Builds a lone card from its nib, outside any screen, so that the row passed in is all that
// decides the switch.
class RentReadySwitch : public EquipmentTest {
 protected:
  // Takes the first object the nib instantiates as the card, wakes it the way a nib load would,
  // and only then gives it the row. The same steps run for every row of a table.
  std::shared_ptr<EquipmentByUnitCell> card(const Row& row) {
    auto cell = std::dynamic_pointer_cast<EquipmentByUnitCell>(
        EquipmentByUnitCell::nib()->instantiate().front());
    cell->awakeFromNib();
    cell->configure(row, false, {}, {});
    return cell;
  }
};

// Per the table, codes "1" and "4" put the switch on and "2" and "5" leave it off, and only the
// type "Model" can turn either. Codes "0", "3" and an empty code leave it off and fixed. The type
// is matched case by case: "model" with "1" is on but cannot be turned, and the same holds for
// "Attachment" and "Component".
TEST_F(RentReadySwitch, TheCodeSetsTheSwitchAndOnlyAMachineCanTurnIt) {
  const SwitchCase cases[] = {
      {"Model", "1", true, true},       {"Model", "4", true, true},
      {"Model", "2", false, true},      {"Model", "5", false, true},
      {"Model", "0", false, false},     {"Model", "3", false, false},
      {"Model", "", false, false},      {"Attachment", "1", true, false},
      {"Component", "2", false, false}, {"model", "1", true, false},
  };
  for (const auto& c : cases) {
    // Names the type and code, so a failed expectation tells which row of the table it came from.
    SCOPED_TRACE(std::string(c.equipmentType) + " " + c.rentReady);
    Row row;
    row.unitNo = "U1";
    row.equipmentType = c.equipmentType;
    row.rentReady = c.rentReady;
    const auto cell = card(row);
    EXPECT_EQ(cell->rentReadyStatusSwitch->curState() == LabelSwitchState::R, c.on);
    EXPECT_EQ(cell->rentReadyStatusSwitch->isUserInteractionEnabled(), c.turnable);
  }
}

// Whether the switch of N10136 (a machine, rent-ready "1") shows on its screen.
TEST_F(RentReadySwitch, ItShowsByRoleSettingsAndMode) {
  // One case: the ShowRentReady and AutoUpdateRentReady settings as text, whether the RentReady
  // role is granted, whether the app goes offline after opening, and whether the switch and its
  // label should show. Only "true" with auto "false", the role and staying online shows them.
  // "True" hides them, so the setting is read case by case.
  struct Case {
    const char* showRentReady;
    const char* autoUpdate;
    bool role;
    bool offline;
    bool shown;
  } cases[] = {
      {"true", "false", true, false, true},   {"True", "false", true, false, false},
      {"false", "false", true, false, false}, {"true", "false", false, false, false},
      {"true", "true", true, false, false},   {"true", "false", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.showRentReady) + " auto " + c.autoUpdate + (c.role ? " role" : "") +
                 (c.offline ? " offline" : ""));
    setConfiguration("ShowRentReady", c.showRentReady);
    setConfiguration("AutoUpdateRentReady", c.autoUpdate);
    grantRole("RentReady", c.role);
    openUnit("N10136");
    if (c.offline) goOffline();
    // Offline the card shows what was loaded online.
    const auto cell = cellAt<EquipmentByUnitCell>(1);
    ASSERT_TRUE(cell);
    const auto& toggle = *cell->rentReadyStatusSwitch;
    // A hidden view and a fully transparent one both count as not shown, so the test holds
    // whichever way the card hides the switch.
    EXPECT_EQ(!toggle.isHidden() && toggle.alpha() > 0, c.shown);
    EXPECT_EQ(!cell->rentReadyLbl->isHidden() && cell->rentReadyLbl->alpha() > 0, c.shown);
    // Undoes what the case changed: it leaves the screen, clears forced offline mode and
    // reconnects. The next case then starts online from the root.
    navigation->popToRootViewController(false);
    platform::UserDefaults::standard().setBool("IsForceOfflineModeActive", false);
    *online = true;
    manager.setConnected(true);
    settle();
  }
}

// Its texts stand whole inside it: the card places it at the size they need.
TEST_F(RentReadySwitch, ItsOnAndOffTextsFitInsideIt) {
  openUnit("N10136");
  auto cell = cellAt<EquipmentByUnitCell>(1);
  ASSERT_TRUE(cell);
  const auto& toggle = *cell->rentReadyStatusSwitch;
  std::vector<std::shared_ptr<platform::ui::UILabel>> texts;
  // Walks every level below the switch, so labels nested inside its inner views are found too.
  std::function<void(const platform::ui::UIView&)> collect = [&](const platform::ui::UIView& view) {
    for (const auto& child : view.subviews()) {
      if (auto label = std::dynamic_pointer_cast<platform::ui::UILabel>(child)) {
        texts.push_back(label);
      }
      collect(*child);
    }
  };
  collect(toggle);
  // Exactly two labels are expected: the switch's on text and its off text.
  ASSERT_EQ(texts.size(), 2u);
  for (const auto& text : texts) {
    // Converts each label's bounds into the switch's own coordinates before comparing. For
    // example, a label at x 4 and 30 wide fits a switch 40 wide, but the same label at x 12 would
    // end at 42 and fail.
    const auto frame = text->convert(text->bounds(), &toggle);
    EXPECT_GE(frame.minX(), 0) << text->text().value_or("");
    EXPECT_LE(frame.maxX(), toggle.bounds().width()) << text->text().value_or("");
    EXPECT_GE(frame.minY(), 0) << text->text().value_or("");
    EXPECT_LE(frame.maxY(), toggle.bounds().height()) << text->text().value_or("");
  }
}

// Turning the switch from R to L sends one request with RentReady "2" and the configured activity
// type. Turning it back sends "1".
TEST_F(RentReadySwitch, TurningItAsksTheServerWithTheActivityAndKeepsTheNewState) {
  openUnit("N10136");
  auto cell = cellAt<EquipmentByUnitCell>(1);
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->rentReadyStatusSwitch->curState(), LabelSwitchState::R);
  // Sets the state directly and then calls the handler the switch would trigger, so the change is
  // driven without a tap.
  cell->rentReadyStatusSwitch->setCurState(LabelSwitchState::L);
  cell->switchStateChanged(*cell->rentReadyStatusSwitch);
  settle();
  const auto sent = requestsTo(kRentReadyPath);
  ASSERT_EQ(sent.size(), 1u);
  // Tenant, unit, company and employee come from the fixture. "2" stands for the L state, and
  // ActivityType comes from the RentReadyUpdateActivity configuration, as the second half shows by
  // removing it.
  EXPECT_EQ(*sent[0].json, (nlohmann::json{{"TenantCode", "TALLOW01"},
                                           {"UnitNo", "N10136"},
                                           {"Company", "100"},
                                           {"EmployeeCode", "E1001"},
                                           {"RentReady", "2"},
                                           {"ActivityType", "RR-UPDATE"}}));
  EXPECT_FALSE(loaderShown());
  EXPECT_FALSE(popup<tallowmere::SubmitFailureView>("SubmitFailureView"));
  // Fetched again, so the check reads the row as the table shows it after the reload, not the
  // pointer held before.
  cell = cellAt<EquipmentByUnitCell>(1);
  EXPECT_EQ(cell->rentReadyStatusSwitch->curState(), LabelSwitchState::L)
      << "a reload shows the accepted state";

  // Without an activity row the type is empty; on is "1".
  removeConfiguration("RentReadyUpdateActivity");
  cell->rentReadyStatusSwitch->setCurState(LabelSwitchState::R);
  cell->switchStateChanged(*cell->rentReadyStatusSwitch);
  settle();
  // requestsTo counts every request so far, so the second change is entry 1.
  ASSERT_EQ(requestsTo(kRentReadyPath).size(), 2u);
  EXPECT_EQ(requestsTo(kRentReadyPath)[1].json->value("RentReady", ""), "1");
  EXPECT_EQ(requestsTo(kRentReadyPath)[1].json->value("ActivityType", "?"), "");
}

TEST_F(RentReadySwitch, ARefusedChangePutsTheSwitchBackAndSaysSo) {
  // Both 500 and 400 bring up the SubmitFailureView. A 503 brings up an alert instead of it.
  for (const int status : {500, 400, 503}) {
    SCOPED_TRACE(status);
    openUnit("N10136");
    // Queued after openUnit, so the unit look-up has already been answered and this status falls
    // on the rent-ready request.
    devServer.server().enqueueAnswer(kRentReadyPath, {status, R"({"ErrorDescription":"no"})"});
    auto cell = cellAt<EquipmentByUnitCell>(1);
    cell->rentReadyStatusSwitch->setCurState(LabelSwitchState::L);
    cell->switchStateChanged(*cell->rentReadyStatusSwitch);
    settle();
    EXPECT_EQ(cellAt<EquipmentByUnitCell>(1)->rentReadyStatusSwitch->curState(),
              LabelSwitchState::R)
        << "the unit keeps its rent-ready mark";
    const auto failure = popup<tallowmere::SubmitFailureView>("SubmitFailureView");
    EXPECT_EQ(failure != nullptr, status != 503) << "503 has its own alert";
    // The outage alert must be dismissed with Ok, or it would still be on top when the next case
    // opens the unit.
    if (status == 503) {
      ASSERT_TRUE(std::dynamic_pointer_cast<platform::ui::UIAlertController>(uitest::topScreen()))
          << "the outage alert tells it";
      ASSERT_TRUE(uitest::tapAlertAction("Ok"));
      settle();
    }
    if (failure) {
      // Retry on the failure view closes it without leaving the unit's screen.
      ASSERT_TRUE(uitest::tap(failure->buttonRetry.get()));
      settle();
      EXPECT_EQ(navigation->topViewController(), screen) << "the screen stays";
    }
    navigation->popToRootViewController(false);
    settle();
  }
}

// With the dev server stopped no answer comes back. The switch goes back, and only the outage
// alert tells the user, not the failure view as well.
TEST_F(RentReadySwitch, AChangeTheServiceDoesNotAnswerPutsTheSwitchBackAndSaysSoOnce) {
  openUnit("N10136");
  devServer.server().stop();
  auto cell = cellAt<EquipmentByUnitCell>(1);
  cell->rentReadyStatusSwitch->setCurState(LabelSwitchState::L);
  cell->switchStateChanged(*cell->rentReadyStatusSwitch);
  settle();
  EXPECT_EQ(cellAt<EquipmentByUnitCell>(1)->rentReadyStatusSwitch->curState(), LabelSwitchState::R)
      << "the unit keeps its rent-ready mark";
  EXPECT_EQ(topAlertMessage(),
            "Tallowmere+ services are currently unavailable. Kindly try after sometime")
      << uitest::dump();
  EXPECT_FALSE(popup<tallowmere::SubmitFailureView>("SubmitFailureView")) << "told once";
}

}  // namespace
}  // namespace tests
