// How the speed screen's ring and its figure look on a phone and a pad: a large running figure
// keeps clear of the ring's stroke; at rest the ring shows no figure beside the final results.
#include <gmock/gmock.h>

#include <cmath>

#include "app/settings/NetworkSpeedViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/DeviceChoice.h"
#include "tests/support/DrawnTextMetrics.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
namespace ndt7 = platform::ndt7;
using Device = ::testing::WithParamInterface<const char*>;

ui::CGRect onScreen(const ui::UIView& view) { return view.convert(view.bounds(), nullptr); }

// How far inside the ring's inner edge the label's box stays at its nearest corner.
double clearanceInside(const ui::CircularProgressView& ring, const ui::UILabel& label) {
  const auto circle = onScreen(ring);
  const auto box = onScreen(label);
  const double inner = circle.width() / 2 - ring.lineWidth;
  double nearest = inner;
  for (const double x : {box.minX(), box.maxX()}) {
    for (const double y : {box.minY(), box.maxY()}) {
      nearest = std::min(nearest, inner - std::hypot(x - circle.midX(), y - circle.midY()));
    }
  }
  return nearest;
}

class NetworkSpeedLayoutTest : public HomeTest, public Device {
 protected:
  NetworkSpeedLayoutTest() {
    showHome();
    // Nothing answers here: the test GO starts fails at once, without leaving the machine.
    EXPECT_TRUE(
        (ndt7::NDT7DiscoverySettings{"http://127.0.0.1:9/v2/nearest/ndt/ndt7", ""}.store()));
  }
  DeviceChoice device{Device::GetParam()};
  DrawnTextMetrics metrics;
};

TEST_P(NetworkSpeedLayoutTest, ALargeFigureKeepsClearOfTheRingWhichIsEmptyAtRest) {
  auto screen = std::dynamic_pointer_cast<tallowmere::NetworkSpeedViewController>(
      tallowmere::NetworkSpeedViewController::instantiate());
  ASSERT_TRUE(screen);
  navigation()->pushViewController(screen, false);
  settle();
  ASSERT_TRUE(uitest::tap(screen->buttonGO.get()));
  settle();
  // The test GO started fails, with nothing to answer it, and leaves the ring at rest.
  ASSERT_TRUE(waitFor([&] { return screen->labelProgress->isHidden(); }));
  // 50,198 megabits in 10 s.
  ndt7::NDT7Measurement fast;
  fast.appInfo = ndt7::NDT7AppInfo{10'000'000, 6'274'750'000};
  for (const auto kind : {ndt7::NDT7TestKind::download, ndt7::NDT7TestKind::upload}) {
    screen->test(kind, true);
    screen->measurement(ndt7::NDT7MeasurementOrigin::client, kind, fast);
    settle();
    window->layoutIfNeeded();
    EXPECT_EQ(screen->labelProgress->text(), "5019.8");
    EXPECT_FALSE(screen->labelProgress->isTruncated()) << "shrunk to fit whole";
    for (const auto* label : {&screen->labelProgress, &screen->labelMbps}) {
      EXPECT_FALSE((*label)->isHidden()) << "the running figure";
      EXPECT_GE(clearanceInside(*screen->slider, **label), 4) << (*label)->text().value_or("");
    }
    screen->test(kind, false);
    settle();
  }
  EXPECT_EQ(screen->labelDownloadSpeed->text(), "5019.8");
  EXPECT_EQ(screen->labelUploadSpeed->text(), "5019.8");
  EXPECT_EQ(screen->labelProgress->text(), "0");
  EXPECT_TRUE(screen->labelProgress->isHidden()) << "no 0 beside the results";
  EXPECT_TRUE(screen->labelMbps->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Devices, NetworkSpeedLayoutTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
