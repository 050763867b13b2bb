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
  const platform::ui::UILabel& email = *menu->userEmailLbl;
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

// A long address goes on to its second line after the "@" or before a "." or "-", never
// inside a name.
TEST_P(MenuProfileTest, ALongEmailBreaksWhereAnAddressReadsNaturally) {
  const std::string address = "jamie.morgan@tallowmere-demo.example";
  showHome(address);
  container()->toggleMenu();
  settle();
  const auto menu = container()->menuController;
  ASSERT_TRUE(menu);
  window->layoutIfNeeded();
  const auto lines = menu->userEmailLbl->currentLayout().lines();
  ASSERT_EQ(lines.size(), 2u) << "too long for one line";
  EXPECT_EQ(lines[0].text, "jamie.morgan@");
  EXPECT_EQ(lines[1].text, "tallowmere-demo.example");
  EXPECT_FALSE(menu->userEmailLbl->isTruncated());
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuProfileTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
