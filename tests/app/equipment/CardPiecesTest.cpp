// The unit header's call button, the add-equipment label rows and the "Equipment Added" pop-up.
#include <gmock/gmock.h>

#include "app/equipment/AddEquipmentSuccessAlertView.h"
#include "app/equipment/EquipmentHeaderCells.h"
#include "app/equipment/LabelCustomCell.h"
#include "app/equipment/PhoneNumber.h"
#include "app/ui/Palette.h"
#include "app/ui/Presenters.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::AddEquipmentControlModel;
using tallowmere::AddEquipmentControlType;

// The fixture gives each test a TempHome and a UITestEnvironment. They are built in declaration
// order, so home exists before the environment and is destroyed after it.
class CardPieces : public ::testing::Test {
 protected:
  TempHome home;
  uitest::UITestEnvironment environment;
};

// The cases expect spaces and punctuation to be dropped from a number, with an optional leading
// plus kept. For example, "(612) 555-0100" becomes "tel:6125550100". Letters, a semicolon, an
// empty string or a bare "+" give no address at all.
TEST(TelephoneAddress, OnlyARealNumberIsDialled) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"+1 555 531 3471", "tel:+15555313471"},
      {"(612) 555-0100", "tel:6125550100"},
      {"N/A", std::nullopt},
      {"", std::nullopt},
      {"555-CALL-NOW", std::nullopt},
      {"555;rm -rf", std::nullopt},
      {"+", std::nullopt},
      {"Rental Contract No", std::nullopt},
  };
  // Streaming the shown text labels any failing expectation with the input that caused it.
  for (const auto& [shown, address] : cases) {
    EXPECT_EQ(tallowmere::telephoneAddress(shown), address) << shown;
  }
}

TEST_F(CardPieces, TheHeaderCallsTheCustomersNumberAndHidesTheButtonWithoutOne) {
  std::vector<std::string> opened;
  // The opener records each URL instead of opening it, and reports success by returning true. The
  // later checks can then count exactly how many calls were placed.
  ui::UIApplication::shared().setURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The nib's first top-level object must be the header cell; if it is not, the cast yields null
  // and the ASSERT stops the test.
  auto cell = std::dynamic_pointer_cast<tallowmere::EquipmentByUnitHeaderCell>(
      tallowmere::EquipmentByUnitHeaderCell::nib()->instantiate().front());
  ASSERT_TRUE(cell);
  cell->awakeFromNib();
  EXPECT_TRUE(cell->phoneIconView->isHidden()) << "nothing to call while unfilled";
  // A default row leaves the customer and contact names unset, and the cell is expected to show
  // "N/A" for each.
  tallowmere::EquipmentByUnitDetails::ConfigurationInfo row;
  row.customerPhone = "(612) 555-0100";
  cell->configure(row);
  EXPECT_EQ(cell->custNameLbl->text(), "N/A");
  EXPECT_EQ(cell->contactNameLbl->text(), "N/A");
  EXPECT_FALSE(cell->phoneIconView->isHidden());
  cell->phoneIconAction();
  // Draining runs queued UI work, so the URL open is expected after this point rather than inside
  // phoneIconAction itself.
  uitest::drain();
  EXPECT_EQ(opened, (std::vector<std::string>{"tel:6125550100"}));

  // Text that is not a dialable number hides the button. A tap on it must then open nothing, so
  // the count stays at one.
  row.customerPhone = "ask at the desk";
  cell->configure(row);
  EXPECT_TRUE(cell->phoneIconView->isHidden());
  cell->phoneIconAction();
  uitest::drain();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(CardPieces, LabelRowsByKind) {
  auto registered = std::make_shared<ui::UITableView>(ui::CGRect(0, 0, 375, 600));
  registered->registerNib(tallowmere::LabelCustomCell::nib(),
                          tallowmere::LabelCustomCell::identifier);
  // A table that never registered the row's nib gets the same whole row.
  auto bare = std::make_shared<ui::UITableView>(ui::CGRect(0, 0, 375, 600));
  // A missing type means no control type is set. grey expects the read-only background colour, and
  // inset is the expected leading constant: 20 for Label and no type, 10 for both read-only kinds.
  struct Case {
    std::optional<AddEquipmentControlType> type;
    bool mandatory;
    std::optional<std::string> entered;
    const char* text;
    bool grey;
    double inset;
  } cases[] = {
      {AddEquipmentControlType::Label, true, std::nullopt, "Customer", false, 20},
      {AddEquipmentControlType::ReadOnlyLabelTitle, false, std::nullopt, "Customer", true, 10},
      {AddEquipmentControlType::ReadOnlyLabelValue, false, "", "Customer", true, 10},
      {AddEquipmentControlType::ReadOnlyLabelValue, false, "C10001", "C10001", true, 10},
      {std::nullopt, false, std::nullopt, "Customer", false, 20},
  };
  // Every case is run on both tables to show that registering the nib does not change the row that
  // labelCell builds.
  for (const auto& table : {registered, bare}) {
    SCOPED_TRACE(table == registered ? "registered" : "not registered");
    for (const auto& c : cases) {
      auto model = std::make_shared<AddEquipmentControlModel>();
      model->addEquipmentControlType = c.type;
      model->labelText = "Customer";
      model->enteredText = c.entered;
      model->isMandatory = c.mandatory;
      // The top value of 12 and bottom value of 7 are expected to be copied unchanged into the
      // label's layout constraints in every case.
      model->topConstraint = 12;
      model->bottomConstraint = 7;
      const auto cell = tallowmere::AddEquipmentControlFactory::labelCell(*table, {0, 0}, model);
      SCOPED_TRACE(c.text);
      EXPECT_EQ(cell->labelText->text(), c.text);
      EXPECT_EQ(cell->labelRequiredMark->isHidden(), !c.mandatory);
      if (c.mandatory) {
        EXPECT_TRUE(cell->labelRequiredMark->font().isBold());
      }
      EXPECT_EQ(cell->viewColor, c.grey ? tallowmere::palette::readOnlyGrey : ui::UIColor::clear());
      EXPECT_EQ(cell->containerViewLeadingLayoutConstraint->constant(), c.inset);
      EXPECT_EQ(cell->labelTextTopLayoutConstraint->constant(), 12);
      EXPECT_EQ(cell->labelTextBottomLayoutConstraint->constant(), 7);
      EXPECT_TRUE(cell->contentView()->isHidden());
    }
  }
}

TEST_F(CardPieces, TheEquipmentAddedPopUpShowsNAForEmptyValuesAndGoesBeforeTheAnswer) {
  auto owner = std::make_shared<ui::UIViewController>();
  const auto window = uitest::showInWindow(owner);
  // Each answer arrives as an optional bool; tapping No is expected to deliver false.
  std::vector<std::optional<bool>> answers;
  bool goneWhenAnswered = false;
  // The customer unit number is passed empty, which the pop-up is expected to show as "N/A".
  tallowmere::showAddEquipmentSuccessPopup(
      owner, "N10200", "", "SER1", "OAK T5100", "Model", [&](std::optional<bool> answer) {
        // The callback records whether the pop-up is already gone when the answer arrives. Gone
        // means either no such view exists or it has no superview.
        goneWhenAnswered =
            uitest::findAllByClass("AddEquipmentSuccessAlertView").empty() ||
            !uitest::findAllByClass("AddEquipmentSuccessAlertView").front()->superview();
        answers.push_back(answer);
      });
  // Draining lets the presentation finish before the test searches for the pop-up view.
  uitest::drain();
  const auto views = uitest::findAllByClass("AddEquipmentSuccessAlertView");
  ASSERT_EQ(views.size(), 1u);
  const auto popup = std::static_pointer_cast<tallowmere::AddEquipmentSuccessAlertView>(views[0]);
  EXPECT_EQ(popup->labelUnitNumber->text(), "N10200");
  EXPECT_EQ(popup->labelCustomerUnitNumber->text(), "N/A");
  EXPECT_EQ(popup->labelCustomerUnitNumberTitle->text(), "Customer Unit #");
  ASSERT_TRUE(uitest::tap(popup->buttonNo.get()));
  uitest::drain();
  EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false}));
  EXPECT_TRUE(goneWhenAnswered);
}

}  // namespace
}  // namespace tests
