/*
 * Points UIImage's asset lookup at a temporary folder of generated PNGs and a tab-separated
 * catalogue, then checks that named images take their label, rendering mode and scale from it. The
 * catalogue maps a name to an accessibility label and a mode. The '@Nx' file suffix sets the
 * scale, and the size is the pixel size divided by the scale. The destructor restores the main
 * bundle's asset folder for later tests. A separate test checks the folder layout of the app and
 * library bundles.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/ui/UIImage.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestImages.h"

namespace {

using platform::Bundle;
using platform::ui::UIImage;

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class AssetCatalogueTest : public ::testing::Test {
 protected:
  AssetCatalogueTest() {
    write(home.path() / "menu@2x.png", tests::pngImage(48, 48));
    write(home.path() / "logo.png", tests::pngImage(120, 44));
    write(home.path() / "plain@3x.png", tests::pngImage(30, 60));
    // Each row holds a name, a label and a mode. "template" maps to alwaysTemplate and "original"
    // to automatic, as the cases below expect.
    write(home.path() / "catalogue.tsv", "menu\tmenu-button\ttemplate\nlogo\tlogo\toriginal\n");
    UIImage::setAssetDirectories({home.path()});
  }
  ~AssetCatalogueTest() override {
    UIImage::setAssetDirectories({Bundle::main().assetCatalogue()});
  }
  tests::TempHome home;
};

TEST_F(AssetCatalogueTest, ImagesTakeTheirLabelModeAndScaleFromTheCatalogue) {
  struct Case {
    std::string name;
    std::string label;
    UIImage::RenderingMode mode;
    double scale, width, height;
  };
  const Case cases[] = {
      {"menu", "menu-button", UIImage::RenderingMode::alwaysTemplate, 2, 24, 24},
      {"logo", "logo", UIImage::RenderingMode::automatic, 1, 120, 44},
      {"plain", "", UIImage::RenderingMode::automatic, 3, 10, 20},
  };
  for (const auto& c : cases) {
    const auto image = UIImage::named(c.name);
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(image->isPlaceholder());
    EXPECT_EQ(image->accessibilityLabel(), c.label);
    EXPECT_EQ(image->renderingMode(), c.mode);
    EXPECT_EQ(image->scale(), c.scale);
    EXPECT_EQ(image->size().width, c.width);
    EXPECT_EQ(image->size().height, c.height);
  }
  // An unknown name still returns an image: a placeholder with an empty label.
  const auto missing = UIImage::named("nowhere");
  EXPECT_TRUE(missing->isPlaceholder());
  EXPECT_EQ(missing->accessibilityLabel(), "");
}

TEST(BundleTest, AppAndFrameworkImagesLieInTheirOwnFoldersBesideTheBuild) {
  const auto app = Bundle::main().assetCatalogue();
  EXPECT_EQ(app.filename(), "app");
  EXPECT_EQ(app.parent_path().filename(), "assets");
  // This program's folder sits beside the assets.
  EXPECT_TRUE(std::filesystem::exists(app.parent_path().parent_path() / "bin"));

  // The platform library's own bundle is named after it.
  const auto library = Bundle::containing(reinterpret_cast<const void*>(&Bundle::main));
  // Bundle::containing finds the library's bundle from the address of one of its functions, and
  // that bundle's catalogue folder sits next to the app's.
  EXPECT_EQ(library.assetCatalogue().filename(), "tmplatform");
  EXPECT_EQ(library.assetCatalogue().parent_path(), app.parent_path());
  // An image of a bundle is looked for in that bundle only.
  EXPECT_TRUE(UIImage::named("hamburger_icon", library)->isPlaceholder());
  EXPECT_FALSE(UIImage::named("hamburger_icon", Bundle::main())->isPlaceholder());
}

}  // namespace
