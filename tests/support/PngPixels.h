#pragma once

#include <cairo.h>

#include <cstddef>
#include <filesystem>
#include <ostream>

namespace tests {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool near(const Rgb& other, int tolerance = 3) const;
};

std::ostream& operator<<(std::ostream& out, const Rgb& rgb);

// A PNG read back with cairo's decoder.
class Png {
 public:
  explicit Png(const std::filesystem::path& file);
  ~Png();
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool isValid() const;
  int width() const;
  int height() const;
  // An opaque pixel; snapshots have no transparent ones.
  Rgb pixel(int x, int y) const;
  // How many distinct colours every second pixel of every second row holds.
  std::size_t colourCount() const;
  // How many pixels of the rectangle (in pixels) lie within `tolerance` of `colour`.
  int countNear(const Rgb& colour, int x, int y, int width, int height, int tolerance) const;

 private:
  cairo_surface_t* surface_;
};

}  // namespace tests
