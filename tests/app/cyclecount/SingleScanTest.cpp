#include <gmock/gmock.h>

#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SingleScanDetailsCell.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/cyclecount/CycleCountFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::ScanUniqueMatchDetailsViewController;
using ::testing::ElementsAre;

class SingleScanTest : public CycleCountTest {
 protected:
  std::shared_ptr<ScanUniqueMatchDetailsViewController> details() const {
    return std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(top());
  }
};

TEST_F(SingleScanTest, AOneMatchSerialOpensItsUnitAndSubmitCountSavesItOnTheServer) {
  openCycleCount();
  ASSERT_TRUE(cameraRunning()) << "the office of the user's service center starts the camera";
  EXPECT_EQ(screen->lblEquipmentOffice->text(), "Minneapolis Branch Yard");
  showCode(kOneMatchSerial);
  settle();
  auto unit = details();
  ASSERT_TRUE(unit) << uitest::dump();
  EXPECT_EQ(unit->multipleEquipmentDetails.unitNo, kOneMatchUnit);
  ASSERT_TRUE(waitFor([&] { return unit->equipmentByUnitConfigurationInfo.has_value(); }));
  settle();
  EXPECT_TRUE(shows("Customer Name"));
  auto cell = std::dynamic_pointer_cast<tallowmere::SingleScanDetailsCell>(
      unit->tableView->cellForRow({0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->unitNoLbl->text(), kOneMatchUnit);

  ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
  ASSERT_TRUE(waitFor([&] { return !countedUnits().empty(); }));
  settle();
  EXPECT_THAT(countedUnits(), ElementsAre(kOneMatchUnit));
  EXPECT_EQ(devServer.server().cycleCounts()[0].appCurrentOffice, "EO-101-YARD");
  settle(2.1);
  EXPECT_EQ(top(), screen) << "a counted unit goes back to the cycle count";
}

}  // namespace
}  // namespace tests
