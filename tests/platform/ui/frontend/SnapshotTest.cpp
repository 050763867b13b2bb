/*
 * Checks that writeSnapshot renders a shown window to a PNG at the device's pixel size. It also
 * checks that the rendering honours z order, rounded corners, borders, masks, opacity, hiding,
 * clipping and draw(rect) overrides, and that images come from asset files, from raw bytes or as a
 * placeholder. Each test builds views on screen_, snaps it through the fixture and reads pixels
 * back with Png. Because the scale is 2, the point (x, y) is probed at pixel (2x, 2y). Tests that
 * change UIImage's asset folders set them back to the bundle's catalogue afterwards.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/foundation/Bundle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Snapshot.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/platform/ui/frontend/SampleScreens.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempHome.h"

namespace platform::ui::frontend {
namespace {

using tests::Png;
using tests::Rgb;

// Fills its bounds' left half with green, as a draw(rect) override does.
class HalfGreen : public UIView {
 public:
  using UIView::UIView;
  // Only rect's size is used, measured from the origin, so the view's left half is filled when
  // rect covers the whole bounds; a 100 by 50 view gets a 50 by 50 green block.
  void draw(CGRect rect) override {
    UIColor::green().setFill();
    UIBezierPath::withRect({0, 0, rect.size.width / 2, rect.size.height}).fill();
  }
};

class SnapshotTest : public ::testing::Test {
 protected:
  // Passing std::nullopt leaves the view without a background, so only its subviews draw.
  std::shared_ptr<UIView> addView(CGRect frame, std::optional<UIColor> colour) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(colour);
    screen_->view()->addSubview(view);
    return view;
  }
  // Shows the screen and snaps it; the pixel scale is the device's (2).
  std::unique_ptr<Png> snap() {
    // The window is kept in window_, so the screen stays shown until the test ends.
    window_ = testing::showInWindow(screen_);
    const auto file = home_.path() / "snap.png";
    const SnapshotResult result = writeSnapshot(*window_, file);
    EXPECT_TRUE(result.saved) << result.error;
    return std::make_unique<Png>(file);
  }

  testing::UITestEnvironment environment_;
  tests::TempHome home_;
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<UIWindow> window_;
};

TEST_F(SnapshotTest, TheSampleScreenRendersAtTheDevicesSize) {
  const std::vector<std::pair<DeviceProfile, std::pair<int, int>>> devices = {
      {DeviceProfile::phone(), {750, 1334}},
      {DeviceProfile::pad(), {1536, 2048}},
  };
  for (const auto& [device, pixels] : devices) {
    // Sets the device used by the window created next.
    DeviceProfile::setCurrent(device);
    auto window =
        testing::showInWindow(samples::sampleStack(std::make_shared<samples::SampleScreen>()));
    const auto file = home_.path() / (device.model + ".png");
    const SnapshotResult result = writeSnapshot(*window, file);
    ASSERT_TRUE(result.saved) << result.error;
    // Pixels are points times scale, so the phone's 375 by 667 points become 750 by 1334 pixels.
    EXPECT_EQ(std::make_pair(result.pixelWidth, result.pixelHeight), pixels);

    const Png png(file);
    ASSERT_TRUE(png.isValid()) << device.model;
    EXPECT_EQ(std::make_pair(png.width(), png.height()), pixels);
    // More than 20 distinct colours rules out a blank or single-colour page.
    EXPECT_GT(png.colourCount(), 20u) << "text, bar and borders, not a blank page";
    // Pixel (20, 60) is point (10, 30), inside the navigation bar's light grey.
    EXPECT_TRUE(png.pixel(20, 60).near({247, 247, 247})) << "the navigation bar";
  }
}

TEST_F(SnapshotTest, LayersShowInZOrderWithCornersBordersMasksAndOpacity) {
  // zPosition 1 lifts the red view above the blue one added after it, where the two overlap from x
  // 50 to 100.
  addView({0, 100, 100, 100}, UIColor::red())->layer()->setZPosition(1);
  addView({50, 100, 100, 100}, UIColor::blue());
  auto rounded = addView({200, 100, 100, 100}, UIColor::green());
  // With radius 30 on a 100-point square, the point 2 points in from the top-left corner falls
  // outside the arc, so the white page shows there.
  rounded->layer()->setCornerRadius(30);
  auto bordered = addView({0, 300, 100, 100}, UIColor::white());
  // No border colour is set, so the check expects black.
  bordered->layer()->setBorderWidth(4);
  auto masked = addView({200, 300, 100, 100}, UIColor::blue());
  auto mask = std::make_shared<CALayer>();
  // The mask covers only the left 50 of the view's 100 points.
  mask->setFrame({0, 0, 50, 100});
  masked->layer()->setMask(mask);
  // Black at alpha 0.5 over the white page blends to about 128 grey.
  addView({0, 450, 100, 100}, UIColor::black())->setAlpha(0.5);
  addView({200, 450, 100, 100}, UIColor::red())->setHidden(true);
  auto drawn = std::make_shared<HalfGreen>(CGRect(0, 580, 100, 50));
  screen_->view()->addSubview(drawn);
  auto clipping = addView({200, 580, 50, 50}, std::nullopt);
  // This view has no background and clips its 150-point-wide red child to its own 50 points.
  clipping->setClipsToBounds(true);
  auto inside = std::make_shared<UIView>(CGRect(0, 0, 150, 50));
  inside->setBackgroundColor(UIColor::red());
  clipping->addSubview(inside);

  const auto png = snap();
  const std::vector<std::tuple<const char*, CGPoint, Rgb>> probes = {
      {"the lifted layer covers the later sibling", {75, 150}, {255, 0, 0}},
      {"the later sibling shows beside it", {125, 150}, {0, 0, 255}},
      {"a rounded corner is cut away", {202, 102}, {255, 255, 255}},
      {"inside the rounded view", {250, 150}, {0, 255, 0}},
      {"a border without a colour draws black", {1, 350}, {0, 0, 0}},
      {"inside the border", {50, 350}, {255, 255, 255}},
      {"under the mask", {225, 350}, {0, 0, 255}},
      {"outside the mask", {275, 350}, {255, 255, 255}},
      {"half opaque black", {50, 500}, {128, 128, 128}},
      {"a hidden view leaves nothing", {250, 500}, {255, 255, 255}},
      {"what draw(rect) recorded", {25, 600}, {0, 255, 0}},
      {"beside the recorded fill", {75, 600}, {255, 255, 255}},
      {"inside a clipping view", {225, 600}, {255, 0, 0}},
      {"clipped away", {275, 600}, {255, 255, 255}},
  };
  for (const auto& [what, point, expected] : probes) {
    // The probes are given in points, and doubling gives pixels at scale 2; (75, 150) is read at
    // pixel (150, 300).
    const Rgb found = png->pixel(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2));
    EXPECT_TRUE(found.near(expected)) << what << ": " << found << ", not " << expected;
  }
}

TEST_F(SnapshotTest, ImagesComeFromTheirAssetFilesElseAPlaceholder) {
  const auto assets = home_.path() / "assets";
  std::filesystem::create_directories(assets);
  // A 20-pixel red PNG saved under an @2x name, which UIImage::named("logo") is expected to find
  // on this 2x screen.
  cairo_surface_t* red = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
  cairo_t* context = cairo_create(red);
  cairo_set_source_rgb(context, 1, 0, 0);
  cairo_paint(context);
  cairo_destroy(context);
  cairo_surface_write_to_png(red, (assets / "logo@2x.png").c_str());
  cairo_surface_destroy(red);
  // Only this folder is searched, so "missing" has no file at all.
  UIImage::setAssetDirectories({assets});

  auto logo = std::make_shared<UIImageView>(UIImage::named("logo"));
  logo->setFrame({0, 100, 100, 100});
  screen_->view()->addSubview(logo);
  auto missing = std::make_shared<UIImageView>(UIImage::named("missing"));
  missing->setFrame({200, 100, 100, 100});
  screen_->view()->addSubview(missing);
  const auto png = snap();
  // Restored straight after snapping, ahead of the checks.
  UIImage::setAssetDirectories({platform::Bundle::main().assetCatalogue()});

  // Pixel (100, 300) is point (50, 150), the middle of the logo view.
  EXPECT_TRUE(png->pixel(100, 300).near({255, 0, 0})) << png->pixel(100, 300);
  // Pixel (460, 220) is point (230, 110), inside the missing image's view, where the placeholder's
  // light grey is drawn.
  EXPECT_TRUE(png->pixel(460, 220).near({230, 230, 230})) << "placeholder grey";
}

// Writes a PNG of one colour at the given pixel size.
void writeColouredPng(const std::filesystem::path& file, int side, double red, double green,
                      double blue) {
  // RGB24 has no alpha, so the file is fully opaque. Each colour channel runs from 0 to 1.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, red, green, blue);
  cairo_paint(context);
  cairo_destroy(context);
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
}

// On a 2x screen an image at its own size draws its 2x file, every pixel its own; the 1x file
// at twice its size stands in only where there is no 2x one.
TEST_F(SnapshotTest, AnImageIsDrawnFromTheFileThatMatchesTheScreensScale) {
  const auto assets = home_.path() / "assets";
  std::filesystem::create_directories(assets);
  // Three scales of one image, each in a different colour, so the pixels show which file was
  // chosen.
  writeColouredPng(assets / "mark.png", 20, 1, 0, 0);
  writeColouredPng(assets / "mark@2x.png", 40, 0, 0, 1);
  writeColouredPng(assets / "mark@3x.png", 60, 0, 1, 0);
  // plain has only a 1x file.
  writeColouredPng(assets / "plain.png", 20, 1, 0, 0);
  UIImage::setAssetDirectories({assets});
  auto mark = std::make_shared<UIImageView>(UIImage::named("mark"));
  mark->setFrame({0, 100, 20, 20});
  screen_->view()->addSubview(mark);
  auto plain = std::make_shared<UIImageView>(UIImage::named("plain"));
  plain->setFrame({100, 100, 20, 20});
  screen_->view()->addSubview(plain);
  const auto png = snap();
  UIImage::setAssetDirectories({platform::Bundle::main().assetCatalogue()});

  // Blue means the 2x file was drawn, not the red 1x file or the green 3x file.
  EXPECT_TRUE(png->pixel(20, 220).near({0, 0, 255})) << png->pixel(20, 220);
  // plain's red 1x file is drawn at twice its pixel size.
  EXPECT_TRUE(png->pixel(220, 220).near({255, 0, 0})) << png->pixel(220, 220);
}

TEST_F(SnapshotTest, AnImageMadeFromDownloadedBytesIsDrawnWithItsColours) {
  // Half opaque blue, half transparent: the view's orange background shows through the right.
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
  // A new ARGB32 surface starts fully transparent, so only the filled left 10 by 10 pixels become
  // opaque blue.
  cairo_t* context = cairo_create(picture);
  cairo_set_source_rgb(context, 0, 0, 1);
  cairo_rectangle(context, 0, 0, 10, 10);
  cairo_fill(context);
  cairo_destroy(context);
  const auto file = home_.path() / "downloaded.png";
  cairo_surface_write_to_png(picture, file.c_str());
  cairo_surface_destroy(picture);
  std::ifstream in(file, std::ios::binary);
  // The file's bytes are read back whole, as a download would deliver them.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto image = UIImage::withData(bytes);
  ASSERT_TRUE(image);

  auto photo = std::make_shared<UIImageView>(image);
  photo->setFrame({0, 100, 200, 100});
  // Orange given as 1, 0.5, 0, which the check below expects as about 255, 128, 0.
  photo->setBackgroundColor(UIColor(1, 0.5, 0));
  screen_->view()->addSubview(photo);
  const auto png = snap();

  // Point (50, 150) lies in the left half of the 200-point-wide view, where the image is blue.
  EXPECT_TRUE(png->pixel(100, 300).near({0, 0, 255})) << png->pixel(100, 300);
  // Point (150, 150) lies in the right half, where the transparent part of the image lets the
  // background show.
  EXPECT_TRUE(png->pixel(300, 300).near({255, 128, 0})) << png->pixel(300, 300);
}

TEST_F(SnapshotTest, AFileThatCannotBeWrittenIsReported) {
  window_ = testing::showInWindow(screen_);
  // The folder "no" is never created, so the write cannot succeed.
  const SnapshotResult result = writeSnapshot(*window_, home_.path() / "no" / "such.png");
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.error, "");
}

}  // namespace
}  // namespace platform::ui::frontend
