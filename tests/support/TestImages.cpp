/*
 * Encodes a solid-colour RGB picture as PNG or JPEG in memory with stb_image_write, whose writer
 * hands each chunk of output to append, which grows the result string.
 */
#include "tests/support/TestImages.h"

#include <stb/stb_image_write.h>

#include <vector>

namespace tests {
namespace {

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

std::vector<unsigned char> solidPixels(int width, int height) {
  // Three bytes per pixel, tightly packed, so the row stride given to the PNG writer is width * 3.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = 167;
    pixels[i + 1] = 30;
    pixels[i + 2] = 35;
  }
  return pixels;
}

}  // namespace

std::string pngImage(int width, int height) {
  std::string bytes;
  const auto pixels = solidPixels(width, height);
  stbi_write_png_to_func(append, &bytes, width, height, 3, pixels.data(), width * 3);
  return bytes;
}

std::string jpegImage(int width, int height) {
  std::string bytes;
  const auto pixels = solidPixels(width, height);
  // 90 is the JPEG quality on stb's 1 to 100 scale.
  stbi_write_jpg_to_func(append, &bytes, width, height, 3, pixels.data(), 90);
  return bytes;
}

}  // namespace tests
