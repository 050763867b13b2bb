// The side menu's profile on a phone and a pad: the user name, the employee and the e-mail each
// on a line of its own.
#include <gmock/gmock.h>

#include "app/shell/ContainerViewController.h"
#include "app/shell/MenuViewController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/DeviceChoice.h"
#include "tests/support/DrawnTextMetrics.h"
#include "tests/support/TextFit.h"

namespace tests {
namespace {

using ::testing::IsEmpty;
using Device = ::testing::WithParamInterface<const char*>;

class MenuProfileTest : public HomeTest, public Device {
 protected:
  DeviceChoice device{Device::GetParam()};
  DrawnTextMetrics metrics;
};

TEST_P(MenuProfileTest, TheThreeProfileLinesStandApart) {
  showHome();
  container()->toggleMenu();
  settle();
  const auto menu = container()->menuController;
  ASSERT_TRUE(menu);
  window->layoutIfNeeded();
  const auto& name = *menu->userNameLbl;
  const auto& employee = *menu->employeNameLbl;
  const auto& email = *menu->userEmailLbl;
  ASSERT_EQ(name.text(), "demo.tech");
  const auto frame = [](const platform::ui::UILabel& label) {
    return label.convert(label.bounds(), nullptr);
  };
  EXPECT_LE(frame(name).maxY(), frame(employee).minY());
  EXPECT_LE(frame(employee).maxY(), frame(email).minY());
  for (const auto* label : {&name, &employee, &email}) {
    EXPECT_GE(label->bounds().height(), label->intrinsicContentSize().height)
        << label->text().value_or("");
  }
  EXPECT_THAT(unreadableTexts(*name.superview()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuProfileTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
