/*
 * Decodes a PNG into a cairo image surface and answers questions about its pixels. colourCount and
 * countNear both read the image through pixel.
 */
#include "tests/support/PngPixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>

namespace tests {

bool Rgb::near(const Rgb& other, int tolerance) const {
  // Each channel is compared on its own: (100, 100, 100) is near (103, 97, 100) at the default
  // tolerance of 3, but not near (104, 100, 100).
  return std::abs(red - other.red) <= tolerance && std::abs(green - other.green) <= tolerance &&
         std::abs(blue - other.blue) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
  return out << "rgb(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

Png::Png(const std::filesystem::path& file)
    : surface_(cairo_image_surface_create_from_png(file.c_str())) {}

Png::~Png() { cairo_surface_destroy(surface_); }

bool Png::isValid() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
int Png::width() const { return cairo_image_surface_get_width(surface_); }
int Png::height() const { return cairo_image_surface_get_height(surface_); }

Rgb Png::pixel(int x, int y) const {
  // Rows are located by cairo's stride, which can be wider than four bytes per pixel.
  const auto* row = cairo_image_surface_get_data(surface_) +
                    static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
  const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  // Cairo keeps each pixel as a native 32-bit ARGB word, so 0xFF336699 gives rgb(51, 102, 153),
  // and the alpha in the top byte is dropped.
  return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

std::size_t Png::colourCount() const {
  std::set<std::tuple<int, int, int>> colours;
  // Sampling every second pixel of every second row reads 50 × 50 = 2,500 pixels of a 100 × 100
  // image.
  for (int y = 0; y < height(); y += 2) {
    for (int x = 0; x < width(); x += 2) {
      const Rgb rgb = pixel(x, y);
      colours.emplace(rgb.red, rgb.green, rgb.blue);
    }
  }
  return colours.size();
}

int Png::countNear(const Rgb& colour, int x, int y, int width, int height, int tolerance) const {
  int count = 0;
  // The rectangle is clipped to the image: x = -5 with width = 10 counts columns 0 to 4 only.
  for (int row = std::max(y, 0); row < std::min(y + height, this->height()); ++row) {
    for (int column = std::max(x, 0); column < std::min(x + width, this->width()); ++column) {
      if (pixel(column, row).near(colour, tolerance)) ++count;
    }
  }
  return count;
}

}  // namespace tests
