// What a person reads on the cycle count's result screens on a phone and a pad: every text whole,
// none over another.
#include <gmock/gmock.h>

#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/ui/BorderedButton.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/cyclecount/CycleCountFixture.h"
#include "tests/support/DeviceChoice.h"
#include "tests/support/DrawnTextMetrics.h"
#include "tests/support/TextFit.h"

namespace tests {
namespace {

using ::testing::IsEmpty;
using Device = ::testing::WithParamInterface<const char*>;

class CountLayoutTest : public CycleCountTest, public Device {
 protected:
  CountLayoutTest() { mountHome(); }
  DeviceChoice device{Device::GetParam()};
  DrawnTextMetrics metrics;
};

TEST_P(CountLayoutTest, TheSingleMatchScreenShowsEveryTextWhole) {
  openCycleCount();
  typeSerial(kOneMatchSerial);
  settle();
  const auto details =
      std::dynamic_pointer_cast<tallowmere::ScanUniqueMatchDetailsViewController>(top());
  ASSERT_TRUE(details);
  window->layoutIfNeeded();
  ASSERT_EQ(details->tableView->visibleCells().size(), 2u) << "the customer and the unit";
  EXPECT_THAT(unreadableTexts(*details->tableView), IsEmpty());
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
  const auto textEnd = last.frame().minX() +
                       platform::ui::textMetrics().width(last.text().value_or(""), last.font());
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
    EXPECT_LE(captionEnd + 8, (*value)->frame().minX())
        << (*title)->text().value_or("") << " butts against its value";
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, CountLayoutTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
