// What a person reads on the cycle count's result screens on a phone and a pad: every text whole,
// none over another.
#include <gmock/gmock.h>

#include "app/cyclecount/MultipleScanUniqueMatchListViewController.h"
#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SingleScanDetailsCell.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/cyclecount/CycleCountFixture.h"
#include "tests/support/CaptionPlacement.h"
#include "tests/support/DeviceChoice.h"
#include "tests/support/DrawnTextMetrics.h"
#include "tests/support/TextFit.h"

namespace tests {
namespace {

using ::testing::IsEmpty;
using Device = ::testing::WithParamInterface<const char*>;

// Parameterised on the device name, "phone" or "pad", read through GetParam.
class CountLayoutTest : public CycleCountTest, public Device {
 protected:
  // The constructor body runs after device and metrics are built, so home is mounted again once
  // they exist.
  CountLayoutTest() { mountHome(); }
  // The single-match screen of a serial that matches one unit, laid out.
  std::shared_ptr<tallowmere::ScanUniqueMatchDetailsViewController> openSingleMatch() {
    openCycleCount();
    typeSerial(kOneMatchSerial);
    settle();
    auto details =
        std::dynamic_pointer_cast<tallowmere::ScanUniqueMatchDetailsViewController>(top());
    // Layout is forced only when the top screen really is the single-match screen; callers ASSERT
    // on the null otherwise.
    if (details) window->layoutIfNeeded();
    return details;
  }
  DeviceChoice device{Device::GetParam()};
  DrawnTextMetrics metrics;
};

TEST_P(CountLayoutTest, TheSingleMatchScreenShowsEveryTextWhole) {
  const auto details = openSingleMatch();
  ASSERT_TRUE(details);
  // Two visible rows: the customer header and the unit.
  ASSERT_EQ(details->tableView->visibleCells().size(), 2u) << "the customer and the unit";
  EXPECT_THAT(unreadableTexts(*details->tableView), IsEmpty());
}

TEST_P(CountLayoutTest, TheSingleMatchScreenPutsCaptionsSideBySideOnAPad) {
  const auto details = openSingleMatch();
  ASSERT_TRUE(details);
  auto& table = *details->tableView;
  const auto header =
      std::dynamic_pointer_cast<tallowmere::SingleScanDetailsHeaderCell>(table.cellForRow({0, 0}));
  const auto unit =
      std::dynamic_pointer_cast<tallowmere::SingleScanDetailsCell>(table.cellForRow({0, 1}));
  ASSERT_TRUE(header && unit);
  // This flag tells expectPlaced whether each pair of captions should sit side by side, as on a
  // pad, or not.
  const bool pad = std::string_view(GetParam()) == "pad";
  for (const auto& [first, second] :
       {std::pair{&header->custNameTitleLbl, &header->custIdTitleLbl},
        std::pair{&unit->equipmentTypeTitleLbl, &unit->modelDescTitleLbl},
        std::pair{&unit->manufacturerDescTitleLbl, &unit->productCategoryDescTitleLbl},
        std::pair{&unit->unitNoTitleLbl, &unit->serialNoTitleLbl},
        std::pair{&unit->ownershipStatusTitleLbl, &unit->physicalStatusTitleLbl}}) {
    expectPlaced(**first, **second, pad);
  }
  // A nullptr target converts to window coordinates, so the icon and labels from different parents
  // can be compared.
  const auto icon = header->phoneIconView->convert(header->phoneIconView->bounds(), nullptr);
  for (const auto* label : {&header->contactNoLbl, &header->custIdLbl, &header->custNameLbl}) {
    EXPECT_FALSE(icon.intersects((*label)->convert((*label)->bounds(), nullptr)))
        << (*label)->text().value_or("");
  }
  EXPECT_THAT(unreadableTexts(table), IsEmpty());
}

TEST_P(CountLayoutTest, ThePickerOfUnitsSharingASerialShowsItsDetailCaptionsWhole) {
  openCycleCount();
  typeSerial(kSharedSerial);
  settle();
  const auto picker =
      std::dynamic_pointer_cast<tallowmere::ScanMultipleMatchListViewController>(top());
  ASSERT_TRUE(picker);
  window->layoutIfNeeded();
  const auto cell = std::dynamic_pointer_cast<tallowmere::MultipleMatchListCell>(
      picker->tableView->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_THAT(unreadableTexts(*cell), IsEmpty());
  // The last line's text keeps clear of the Count button: above it, or left of it.
  const auto& last = *cell->labelProductCategory;
  const auto button = cell->buttonCycleCount->frame();
  // The drawn text width is used, not the label's frame, since a wide label holding short text may
  // still clear the button.
  const auto textEnd = last.frame().minX() +
                       platform::ui::textMetrics().width(last.text().value_or(""), last.font());
  // The line passes if the label ends above the button's top or its text ends left of the button's
  // left edge.
  EXPECT_TRUE(last.frame().maxY() <= button.minY() || textEnd <= button.minX())
      << last.frame() << " " << textEnd << " " << button;
  for (const auto& [title, value] :
       {std::pair{&cell->labelManufacturerDescTitle, &cell->labelManufacturerDesc},
        std::pair{&cell->labelUnitNumberTitle, &cell->labelUnitNumber},
        std::pair{&cell->labelSerialNumberTitle, &cell->labelSerialNumber},
        std::pair{&cell->labelProductCategoryTitle, &cell->labelProductCategory}}) {
    EXPECT_FALSE((*title)->isTruncated()) << (*title)->text().value_or("");
    const auto captionEnd =
        (*title)->frame().minX() +
        platform::ui::textMetrics().width((*title)->text().value_or(""), (*title)->font());
    // Each caption's drawn text must end at least 8 points before its value starts: a caption at x
    // 16 with 90 points of text needs its value at 114 or further right.
    EXPECT_LE(captionEnd + 8, (*value)->frame().minX())
        << (*title)->text().value_or("") << " butts against its value";
  }
}

TEST_P(CountLayoutTest, AScannedUnitsCardHoldsItsLinesClearOfItsEdges) {
  auto cell = std::dynamic_pointer_cast<tallowmere::MultipleScanUniqueMatchListCell>(
      tallowmere::MultipleScanUniqueMatchListCell::nib()->instantiate().at(0));
  ASSERT_TRUE(cell);
  tallowmere::CycleCountUnit unit;
  unit.unitNo = "N10001";
  unit.modelCode = "OAK-T5100";
  unit.modelDesc = "T5100 Utility Tractor";
  cell->configure(unit);
  // Setting the width first lets fittingSize work out the height that width needs; the second
  // frame then takes that height.
  cell->setFrame({0, 0, window->bounds().width(), cell->frame().height()});
  cell->setFrame({0, 0, window->bounds().width(), cell->fittingSize().height});
  cell->layoutIfNeeded();
  const auto& card = *cell->labelModelCodeDescription->superview();
  const auto& last = *cell->labelModelCodeDescription;
  // At least 8 points must separate the model line's bottom from the card's bottom edge.
  EXPECT_GE(card.bounds().height() - last.frame().maxY(), 8) << "the model line on the edge";
  // In window coordinates, the card must not reach below the cell.
  EXPECT_LE(card.convert(card.bounds(), nullptr).maxY(),
            cell->convert(cell->bounds(), nullptr).maxY());
  EXPECT_THAT(unreadableTexts(*cell), IsEmpty());
}

// The name generator turns each parameter into the test name suffix, giving the phone and pad
// variants.
INSTANTIATE_TEST_SUITE_P(Devices, CountLayoutTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
