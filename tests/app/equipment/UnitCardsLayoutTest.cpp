// How the unit screen's cards use the width: a phone stacks captions and values, a pad puts pairs
// side by side; every text whole either way.
#include <gmock/gmock.h>

#include "app/equipment/EquipmentByUnitCell.h"
#include "app/equipment/EquipmentHeaderCells.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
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

ui::CGRect onScreen(const ui::UIView& view) { return view.convert(view.bounds(), nullptr); }

// Two captions that a pad shows on one line and a phone, unless `besideOnPhone`, one below the
// other.
struct Pair {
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
  bool pad() const { return std::string_view(GetParam()) == "pad"; }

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
  const Pair pairs[] = {
      {&header->custNameTitleLbl, &header->custIdTitleLbl, false},
      {&header->contactNameTitleLbl, &header->contactNoTitleLbl, false},
      {&card->equipmentTypeTitleLbl, &card->modelDescTitleLbl, false},
      {&card->manufacturerDescTitleLbl, &card->productCategoryDescTitleLbl, false},
      {&card->unitNoTitleLbl, &card->serialNoTitleLbl, true},
      {&card->ownershipStatusTitleLbl, &card->physicalStatusTitleLbl, true},
  };
  for (const auto& pair : pairs) {
    expectPlaced(**pair.left, **pair.right, pad() || pair.besideOnPhone);
  }
  EXPECT_FALSE(header->phoneIconView->isHidden());
  EXPECT_FALSE(onScreen(*header->phoneIconView).intersects(onScreen(*header->contactNoLbl)));
  EXPECT_FALSE(onScreen(*header->phoneIconView).intersects(onScreen(*header->custIdLbl)));
  EXPECT_THAT(unreadableTexts(table), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Devices, UnitCardsLayoutTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
