#include <gtest/gtest.h>

#include "corvina/Utility/Utility.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/testing/UITesting.h"

namespace tests {
namespace {

using platform::ui::DeviceProfile;

// The constants are read once per process, so one test pins both their first reading and
// that later changes leave them alone.
TEST(UtilityConstantsTest, ScreenConstantsKeepTheirFirstReading) {
  platform::ui::testing::UITestEnvironment ui;
  DeviceProfile::setCurrent(DeviceProfile::pad());
  EXPECT_EQ(corvina::SCREEN_WIDTH(), 768);
  EXPECT_EQ(corvina::SCREEN_HEIGHT(), 1024);
  EXPECT_TRUE(corvina::IS_IPAD());

  DeviceProfile landscape = DeviceProfile::phone();
  landscape.screenSize = {667, 375};
  DeviceProfile::setCurrent(landscape);
  EXPECT_EQ(corvina::SCREEN_WIDTH(), 768);
  EXPECT_EQ(corvina::SCREEN_HEIGHT(), 1024);
  EXPECT_TRUE(corvina::IS_IPAD());
}

TEST(UtilityConstantsTest, HelveticaFontsAreMadeOnceAtTheirSizes) {
  platform::ui::testing::UITestEnvironment ui;
  const struct {
    const std::optional<platform::ui::UIFont>& (*font)();
    double size;
  } cases[] = {{&corvina::FontConstants::HELVETICA_REGULAR_12, 12},
               {&corvina::FontConstants::HELVETICA_REGULAR_16, 16}};
  for (const auto& c : cases) {
    const auto& font = c.font();
    ASSERT_TRUE(font) << c.size;
    EXPECT_EQ(font->fontName(), corvina::FontConstants::HELVETICA_REGULAR) << c.size;
    EXPECT_EQ(font->pointSize(), c.size);
  }
  // Made once: a face that goes later doesn't take the fonts with it.
  platform::ui::UIFont::removeFaceForTesting("Helvetica");
  for (const auto& c : cases) {
    ASSERT_TRUE(c.font()) << c.size;
    EXPECT_EQ(c.font()->pointSize(), c.size);
  }
  EXPECT_FALSE(platform::ui::UIFont::named(corvina::FontConstants::HELVETICA_REGULAR, 12));
}

}  // namespace
}  // namespace tests
