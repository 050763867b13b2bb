/*
 * Finds labels and images on a navigation bar that blend into it, using a real snapshot of the
 * window. unseenOnBar saves the snapshot, reads it back as a Png and takes the bar's commonest
 * colour as its background. It then walks the bar's visible labels and images with collect. Inside
 * each one's clipped pixel rectangle it counts the pixels that contrast at 3:1 or more with that
 * background, and reports views with too few by text or image name.
 */
#include "tests/support/BarContrast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Snapshot.h"
#include "tests/support/PngPixels.h"

namespace tests {

namespace ui = platform::ui;

namespace {

// Pixels a label's text or an icon's strokes take at least, at 2x.
constexpr int kFewestVisiblePixels = 12;

// Relative luminance of an sRGB colour, from 0 for black to 1 for white: each channel is
// linearised first, then weighted so that green counts most.
double luminance(const Rgb& rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb.red) + 0.7152 * channel(rgb.green) + 0.0722 * channel(rgb.blue);
}

// Contrast ratio from 1 to 21, the same in either argument order; black against white gives (1 +
// 0.05) / (0 + 0.05) = 21.
double contrast(const Rgb& a, const Rgb& b) {
  const double first = luminance(a);
  const double second = luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

struct PixelRect {
  int x0, y0, x1, y1;
};

// Turns a frame in points into a pixel rectangle that covers it fully: low edges are floored, high
// edges ceiled, and all are clamped to the image. At scale 2 a frame from x 10.3 to 40.2 becomes
// pixels 20 to 81.
PixelRect pixels(const ui::CGRect& frame, double scale, const Png& png) {
  return {std::max(0, static_cast<int>(std::floor(frame.minX() * scale))),
          std::max(0, static_cast<int>(std::floor(frame.minY() * scale))),
          std::min(png.width(), static_cast<int>(std::ceil(frame.maxX() * scale))),
          std::min(png.height(), static_cast<int>(std::ceil(frame.maxY() * scale)))};
}

// The colour most pixels of the rectangle have.
Rgb commonest(const Png& png, const PixelRect& rect) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = rect.y0; y < rect.y1; ++y) {
    for (int x = rect.x0; x < rect.x1; ++x) {
      const Rgb rgb = png.pixel(x, y);
      ++counts[{rgb.red, rgb.green, rgb.blue}];
    }
  }
  // Ties go to the first colour in the map's tuple order; an empty rectangle has no counts and
  // gives a value-initialised Rgb.
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == counts.end()) return {};
  const auto [red, green, blue] = most->first;
  return {red, green, blue};
}

int contrasting(const Png& png, const PixelRect& rect, const Rgb& background) {
  int count = 0;
  for (int y = rect.y0; y < rect.y1; ++y) {
    for (int x = rect.x0; x < rect.x1; ++x) {
      if (contrast(png.pixel(x, y), background) >= 3) ++count;
    }
  }
  return count;
}

// The shown labels and images below `view`, each with its name.
void collect(const std::shared_ptr<ui::UIView>& view,
             std::vector<std::pair<std::string, std::shared_ptr<ui::UIView>>>& found) {
  // A hidden or nearly transparent view is skipped together with all its subviews, since the
  // recursion below is never reached.
  if (view->isHidden() || view->alpha() <= 0.01) return;
  if (auto label = std::dynamic_pointer_cast<ui::UILabel>(view)) {
    if (!label->text().value_or("").empty()) found.emplace_back(*label->text(), view);
  } else if (auto image = std::dynamic_pointer_cast<ui::UIImageView>(view)) {
    if (image->image()) found.emplace_back(image->image()->name(), view);
  }
  for (const auto& subview : view->subviews()) collect(subview, found);
}

}  // namespace

std::vector<std::string> unseenOnBar(const ui::UIWindow& window, const ui::UINavigationBar& bar,
                                     const std::filesystem::path& file) {
  const auto result = ui::frontend::writeSnapshot(window, file);
  if (!result.saved) return {"no snapshot: " + result.error};
  const Png png(file);
  // Points to pixels: a 750-pixel-wide snapshot of a 375-point window gives scale 2.
  const double scale = result.pixelWidth / window.bounds().size.width;
  const auto barFrame = bar.convert(bar.bounds(), nullptr);
  const Rgb background = commonest(png, pixels(barFrame, scale, png));

  std::vector<std::pair<std::string, std::shared_ptr<ui::UIView>>> shown;
  for (const auto& subview : bar.subviews()) collect(subview, shown);
  std::vector<std::string> unseen;
  for (const auto& [name, view] : shown) {
    const auto frame = view->convert(view->bounds(), nullptr);
    // Views wholly outside the bar are left out; the rest are clipped to the bar, so only pixels
    // drawn over it are counted.
    if (!frame.intersects(barFrame)) continue;
    auto rect = pixels(frame, scale, png);
    const auto inBar = pixels(barFrame, scale, png);
    rect = {std::max(rect.x0, inBar.x0), std::max(rect.y0, inBar.y0), std::min(rect.x1, inBar.x1),
            std::min(rect.y1, inBar.y1)};
    if (contrasting(png, rect, background) < kFewestVisiblePixels) {
      unseen.push_back(name);
    }
  }
  return unseen;
}

}  // namespace tests
