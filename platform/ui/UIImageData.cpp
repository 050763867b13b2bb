// Decoding of downloaded image bytes, kept apart so only this file sees the decoder.
#include <stb_image.h>

#include <algorithm>
#include <array>

#include "platform/ui/UIImage.h"

namespace platform::ui {
namespace {

// Only the two formats the server's thumbnails come in; the decoder would take more.
bool isPngOrJpeg(std::string_view data) {
  static constexpr std::array<unsigned char, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::array<unsigned char, 3> jpeg{0xFF, 0xD8, 0xFF};
  // Compares as unsigned bytes, because string_view's char may be signed and 0x89 would then never
  // match.
  const auto startsWith = [&](const auto& signature) {
    return data.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), data.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
  };
  return startsWith(png) || startsWith(jpeg);
}

}  // namespace

std::shared_ptr<UIImage> UIImage::withData(std::string_view data, CGFloat scale) {
  // The decoder takes an int length, so longer input is refused before the cast; a zero or
  // negative scale is refused too.
  if (!isPngOrJpeg(data) || scale <= 0 || data.size() > static_cast<std::size_t>(INT32_MAX)) {
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  constexpr int rgba = 4;
  stbi_uc* decoded =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                            static_cast<int>(data.size()), &width, &height, &channels, rgba);
  if (decoded == nullptr) return nullptr;
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(
      decoded, decoded + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * rgba);
  stbi_image_free(decoded);
  auto image = std::make_shared<UIImage>();
  image->scale_ = scale;
  // A 200-pixel-wide image at scale 2 is 100 points wide.
  image->size_ = {width / scale, height / scale};
  image->pixels_ = std::move(pixels);
  image->data_ = std::make_shared<const std::string>(data);
  return image;
}

}  // namespace platform::ui
