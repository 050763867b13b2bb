// How the unit screen's cards use the width: a phone stacks captions and values, a pad puts pairs
// side by side; every text whole either way.
#include <gmock/gmock.h>

#include "app/equipment/EquipmentByCustCell.h"
#include "app/equipment/EquipmentByUnitCell.h"
#include "app/equipment/EquipmentHeaderCells.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/equipment/EquipmentFixture.h"
#include "tests/support/CaptionPlacement.h"
#include "tests/support/DeviceChoice.h"
#include "tests/support/DrawnTextMetrics.h"
#include "tests/support/TextFit.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using ::testing::IsEmpty;
using Device = ::testing::WithParamInterface<const char*>;

// Gives the view's frame in window coordinates, so views in different cells can be compared
// directly.
ui::CGRect onScreen(const ui::UIView& view) { return view.convert(view.bounds(), nullptr); }

// Two captions that a pad shows on one line and a phone, unless `besideOnPhone`, one below the
// other.
struct Pair {
  // Points to the outlets rather than to the labels, so the table below can be written from the
  // cells' members. Each is dereferenced twice in use.
  const tallowmere::Outlet<ui::UILabel>* left;
  const tallowmere::Outlet<ui::UILabel>* right;
  bool besideOnPhone;
};

class UnitCardsLayoutTest : public EquipmentTest, public Device {
 protected:
  UnitCardsLayoutTest() {
    // The window of the chosen device.
    window = uitest::showInWindow(navigation);
  }
  // Only the exact parameter "pad" means a pad; anything else, here "phone", is laid out as a
  // phone.
  bool pad() const { return std::string_view(GetParam()) == "pad"; }

  // Member initialisers run before the constructor body, so the device is chosen before the window
  // is shown for it.
  DeviceChoice device{Device::GetParam()};
  DrawnTextMetrics metrics;
};

TEST_P(UnitCardsLayoutTest, ThePadPutsCaptionsSideBySideAndEveryTextStaysWhole) {
  openUnit("N10001");
  window->layoutIfNeeded();
  auto& table = *screen->tableView;
  const auto header =
      std::dynamic_pointer_cast<tallowmere::EquipmentByUnitHeaderCell>(table.cellForRow({0, 0}));
  const auto card =
      std::dynamic_pointer_cast<tallowmere::EquipmentByUnitCell>(table.cellForRow({0, 1}));
  ASSERT_TRUE(header && card);
  // Caption pairs from the header and the first card. Only the last two stay side by side on a
  // phone.
  const Pair pairs[] = {
      {&header->custNameTitleLbl, &header->custIdTitleLbl, false},
      {&header->contactNameTitleLbl, &header->contactNoTitleLbl, false},
      {&card->equipmentTypeTitleLbl, &card->modelDescTitleLbl, false},
      {&card->manufacturerDescTitleLbl, &card->productCategoryDescTitleLbl, false},
      {&card->unitNoTitleLbl, &card->serialNoTitleLbl, true},
      {&card->ownershipStatusTitleLbl, &card->physicalStatusTitleLbl, true},
  };
  for (const auto& pair : pairs) {
    // true asks for side-by-side placement. That is every pair on a pad, and only the
    // besideOnPhone pairs on a phone.
    expectPlaced(**pair.left, **pair.right, pad() || pair.besideOnPhone);
  }
  EXPECT_FALSE(header->phoneIconView->isHidden());
  // The phone icon must not cover the contact number or the customer id beside it.
  EXPECT_FALSE(onScreen(*header->phoneIconView).intersects(onScreen(*header->contactNoLbl)));
  EXPECT_FALSE(onScreen(*header->phoneIconView).intersects(onScreen(*header->custIdLbl)));
  EXPECT_THAT(unreadableTexts(table), IsEmpty());
}

TEST_P(UnitCardsLayoutTest, ACustomersUnitCardKeepsItsCaptionsApartFromTheirValues) {
  auto cell = std::dynamic_pointer_cast<tallowmere::EquipmentByCustCell>(
      tallowmere::EquipmentByCustCell::nib()->instantiate().at(0));
  ASSERT_TRUE(cell);
  tallowmere::EquipmentByCustDetails::EquipmentInfo unit;
  unit.unitNo = "N10001";
  unit.serialNo = "OAK0WSMSFW8";
  unit.barcodeNo = "TM0000001";
  unit.modelCode = "OAK-T5100";
  unit.physicalStatus = "In Shop";
  // Gives the cell the window's width before configure and layout, so its layout runs at the
  // device's width. The height stays the nib's.
  cell->setFrame({0, 0, window->bounds().width(), cell->frame().height()});
  cell->configure(&unit, false, true);
  cell->layoutIfNeeded();
  for (const auto& [caption, value] : {std::pair{&cell->unitNoTitleLbl, &cell->unitNoLbl},
                                       std::pair{&cell->serialNoTitleLbl, &cell->serialNoLbl},
                                       std::pair{&cell->modelCodeTitleLbl, &cell->modelCodeLbl},
                                       std::pair{&cell->statusTitleLbl, &cell->statusLbl}}) {
    const auto& title = **caption;
    auto text = title.text().value_or("");
    // Cuts trailing spaces before measuring, so the gap is counted from the last drawn character.
    // A caption of spaces alone becomes empty, since npos plus one is 0.
    text.erase(text.find_last_not_of(' ') + 1);
    const auto textEnd =
        onScreen(title).minX() + platform::ui::textMetrics().width(text, title.font());
    // Asks for at least 8 points between the end of the text and the value. For example, text
    // ending at 92 needs the value to start at 100 or later.
    EXPECT_LE(textEnd + 8, onScreen(**value).minX()) << text << " butts against its value";
  }
  EXPECT_THAT(unreadableTexts(*cell), IsEmpty());
}

// Runs each test twice, named "phone" and "pad" after its parameter.
INSTANTIATE_TEST_SUITE_P(Devices, UnitCardsLayoutTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
