// The company and service-center screen on a phone and a pad: the header over the service-center
// list opens and closes, and the whole list lies inside the window below the navigation bar.
#include <gmock/gmock.h>

#include "app/ui/ServiceCenterSelectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/company/CompanyScreenFixture.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;

struct Device {
  const char* name;
  // Each device is a name, used for the test's name, and a factory for its profile.
  ui::DeviceProfile (*profile)();
};

class CompanyLayout : public CompanyScreenTest, public ::testing::WithParamInterface<Device> {
 protected:
  // The profile is set before the test body runs `openScreen`, so the screen is laid out for this
  // device.
  void SetUp() override { ui::DeviceProfile::setCurrent(GetParam().profile()); }

  static ui::CGRect inWindow(const ui::UIView& view) {
    // Converting to a null view gives the rect in window coordinates.
    return view.convert(view.bounds(), nullptr);
  }
};

TEST_P(CompanyLayout, TheHeaderClosesWhenAnotherCompanyIsChosenAndTheListMovesUp) {
  openScreen("100", "SC101");
  tapTab(1);
  // The header is set to 44 high, 20 below the search view; the list sits 16 below the header.
  screen->setServiceCenterSelectionArea(44, 20);
  const auto header = screen->serviceCenterSelectionView.get();
  const auto list = serviceCenterTable();
  const auto search = screen->serviceCenterSearchView.get();
  EXPECT_EQ(header->frame().height(), 44);
  EXPECT_EQ(header->frame().minY(), search->frame().maxY() + 20);
  EXPECT_EQ(list->frame().minY(), header->frame().maxY() + 16);
  const auto openTop = inWindow(*list).minY();

  tapTab(0);
  tapRow(companyTable(), 1);
  waitUntilIdle();
  // Applies the constraint changes made by choosing the company before frames are read.
  window->layoutIfNeeded();
  EXPECT_EQ(header->frame().height(), 0) << "closed";
  EXPECT_TRUE(header->clipsToBounds()) << "the old service center's lines do not show";
  // Closing removes the header's 44 and its 20 gap, so the list rises by 64 and sits 16 below the
  // search view.
  EXPECT_EQ(inWindow(*list).minY(), openTop - 64) << "the list takes the header's place";
  EXPECT_EQ(list->frame().minY(), search->frame().maxY() + 16);
}

TEST_P(CompanyLayout, TheWholeScreenFitsBelowTheBarAndTheLastOf25RowsCanBeChosen) {
  openScreen("100", "SC101");
  tapTab(1);
  const auto list = serviceCenterTable();
  const ui::CGRect bounds = window->bounds();
  // The screen's view starts exactly where the navigation bar ends.
  EXPECT_EQ(inWindow(*screen->view()).minY(),
            screen->navigationController()->navigationBar()->frame().maxY());
  EXPECT_EQ(inWindow(*list).maxY(), bounds.maxY()) << "the list ends at the window's edge";
  EXPECT_EQ(inWindow(*list).width(), bounds.width());
  // The search view is 32 narrower than the window.
  EXPECT_EQ(inWindow(*screen->serviceCenterSearchView).width(), bounds.width() - 32);

  // Whatever the first screenful already asked for, the far rows bring the rest.
  for (int row : {15, 22}) {
    // Prefetching rows 15 and 22 asks for further pages until the 25 rows are loaded.
    prefetch(row);
    waitUntilIdle();
  }
  ASSERT_EQ(viewModel().results.size(), 25u);
  tapRow(list, 24);
  waitUntilIdle();
  // Row 24 is the 25th row, and its code is SC125.
  EXPECT_EQ(interactor().serviceCenter, "SC125");
}

// The device name becomes the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Devices, CompanyLayout,
                         ::testing::Values(Device{"phone", &ui::DeviceProfile::phone},
                                           Device{"pad", &ui::DeviceProfile::pad}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
