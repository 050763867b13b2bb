/*
 * Checks that every image named by the app's and the framework's asset catalogues, by the demo
 * server's menu data and by a fixed list of framework screen icons resolves to a real image, and
 * that a menu row swaps its icon when selected. `catalogueNames` supplies the names for the first
 * test, which checks each one's @2x and @3x PNG height against the image's point size. The menu
 * test stores one menu item, opens the menu, then snapshots the window twice. `iconColours` counts
 * pixels near two colours inside the icon's frame in each snapshot, once with the row plain and
 * once with it selected.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/shell/ContainerViewController.h"
#include "app/shell/MenuCell.h"
#include "app/shell/MenuViewController.h"
#include "corvina/Utility/Utility.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Snapshot.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempHome.h"

namespace {

namespace ui = platform::ui;

// Returns the first tab-separated field of each line of `catalogue.tsv` in the folder. A missing
// or empty file yields an empty vector, which the caller rejects with an assertion.
std::vector<std::string> catalogueNames(const std::filesystem::path& folder) {
  std::ifstream in(folder / "catalogue.tsv");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) names.push_back(line.substr(0, line.find('\t')));
  return names;
}

TEST(AppImagesTest, EveryCatalogueImageIsDrawnAtThreeScales) {
  for (const auto& folder :
       {platform::Bundle::main().assetCatalogue(), corvina::frameworkBundle().assetCatalogue()}) {
    const auto names = catalogueNames(folder);
    ASSERT_FALSE(names.empty()) << folder;
    for (const auto& name : names) {
      SCOPED_TRACE(name);
      // The bundle chosen matches the catalogue folder being walked, so each name is looked up in
      // the bundle whose catalogue listed it.
      const auto image = ui::UIImage::named(
          name, folder == platform::Bundle::main().assetCatalogue() ? platform::Bundle::main()
                                                                    : corvina::frameworkBundle());
      ASSERT_FALSE(image->isPlaceholder());
      EXPECT_FALSE(image->accessibilityLabel().empty());
      for (int scale : {2, 3}) {
        tests::Png png(folder / (name + "@" + std::to_string(scale) + "x.png"));
        ASSERT_TRUE(png.isValid());
        // The file's pixel height must equal the point height times the scale, within one pixel.
        // For example, a 24-point image needs a @2x file 47 to 49 pixels tall.
        EXPECT_NEAR(png.height(), image->size().height * scale, 1);
      }
    }
  }
}

TEST(AppImagesTest, TheServersMenusAndTheFrameworkScreensFindTheirImages) {
  for (const auto& menu : tests::DemoDevServer::dataFile("roles.json")["menus"]) {
    for (const char* key : {"activeImage", "inactiveImage"}) {
      const std::string name = menu[key];
      EXPECT_FALSE(ui::UIImage::named(name)->isPlaceholder()) << name;
    }
  }
  for (const char* name : {"back_icon", "backbutton", "download_arrow_icon", "icon_loading_ios",
                           "icon_success_ios", "upload_arrow_icon"}) {
    const auto image = corvina::frameworkImage(name);
    EXPECT_FALSE(image->isPlaceholder()) << name;
    // These icons must come from the framework's own catalogue folder, not from the app's.
    EXPECT_EQ(image->file().parent_path(), corvina::frameworkBundle().assetCatalogue());
  }
  // The framework never reads the app's images.
  EXPECT_TRUE(corvina::frameworkImage("hamburger_icon")->isPlaceholder());
}

class MenuImagesTest : public tests::HomeTest {};

// Pixels of the icon in a snapshot near the theme's blue, and near the grey of a plain row.
std::pair<int, int> iconColours(const ui::UIWindow& window, const ui::UIImageView& icon) {
  tests::TempHome folder;
  const auto file = folder.path() / "menu.png";
  const auto result = ui::frontend::writeSnapshot(window, file);
  EXPECT_TRUE(result.saved) << result.error;
  tests::Png png(file);
  // Ratio of snapshot pixels to window points, used to map the icon's point frame onto the PNG.
  // For example, a 1125-pixel-wide snapshot of a 375-point window gives 3.
  const double scale = result.pixelWidth / window.bounds().size.width;
  // The icon's bounds converted against no view, which is the frame that the scale then maps into
  // snapshot pixels.
  const auto frame = icon.convert(icon.bounds(), nullptr);
  // Counts pixels within a tolerance of 40 of the colour, inside the icon's rectangle. The
  // rectangle is scaled and truncated to whole pixels.
  const auto count = [&](tests::Rgb colour) {
    return png.countNear(
        colour, static_cast<int>(frame.minX() * scale), static_cast<int>(frame.minY() * scale),
        static_cast<int>(frame.width() * scale), static_cast<int>(frame.height() * scale), 40);
  };
  return {count({86, 145, 186}), count({107, 107, 107})};
}

TEST_F(MenuImagesTest, ARowDrawsItsActiveImageWhenSelectedAndItsInactiveOneOtherwise) {
  tallowmere::MenuItem home;
  home.type = "0";
  home.title = "Home";
  home.activeImage = "menu_home_active";
  home.inactiveImage = "menu_home";
  storeMenu({home});
  showHome();
  // Opening the menu and settling creates the menu controller, whose table holds the single stored
  // item as row 0.
  container()->toggleMenu();
  settle();
  auto menu = container()->menuController;
  ASSERT_TRUE(menu);
  auto cell = std::dynamic_pointer_cast<tallowmere::MenuCell>(menu->tableView->cellForRow({0, 0}));
  ASSERT_TRUE(cell);

  cell->setSelected(false, false);
  const auto [plainBlue, plainGrey] = iconColours(*window, *cell->iconImageView);
  cell->setSelected(true, false);
  const auto [pickedBlue, pickedGrey] = iconColours(*window, *cell->iconImageView);
  // Plain, the icon must show grey and no blue. Selected, it must show blue, with grey under a
  // quarter of it: 100 blue pixels allow at most 24 grey.
  EXPECT_GT(plainGrey, 20);
  EXPECT_EQ(plainBlue, 0);
  EXPECT_GT(pickedBlue, 20);
  EXPECT_LT(pickedGrey, pickedBlue / 4);
}

}  // namespace
