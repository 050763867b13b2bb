#include "platform/ui/UIImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>

namespace platform::ui {
namespace {

std::vector<std::filesystem::path>& assetDirectories() {
  static std::vector<std::filesystem::path> directories;
  return directories;
}

// Pixel size from a PNG's header chunk, or nothing when the file is no PNG.
std::optional<CGSize> pngPixelSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature.begin(), signature.end(), header.begin())) return std::nullopt;
  auto bigEndian = [&](int at) {
    return static_cast<std::uint32_t>(header[at]) << 24 | header[at + 1] << 16 |
           header[at + 2] << 8 | header[at + 3];
  };
  return CGSize{static_cast<CGFloat>(bigEndian(16)), static_cast<CGFloat>(bigEndian(20))};
}

}  // namespace

std::shared_ptr<UIImage> UIImage::named(std::string_view name) {
  auto image = std::make_shared<UIImage>();
  image->name_ = std::string(name);
  // A name that climbs out of the asset folder finds nothing.
  bool plainName =
      !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
  for (const auto& directory : assetDirectories()) {
    if (!plainName) break;
    for (int scale : {1, 2, 3}) {
      std::string fileName = image->name_ + (scale == 1 ? "" : "@" + std::to_string(scale) + "x");
      auto file = directory / (fileName + ".png");
      if (auto pixels = pngPixelSize(file)) {
        image->file_ = file;
        image->scale_ = scale;
        image->size_ = {pixels->width / scale, pixels->height / scale};
        return image;
      }
    }
  }
  image->placeholder_ = true;
  image->size_ = placeholderSize;
  return image;
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(RenderingMode mode) const {
  auto copy = std::make_shared<UIImage>(*this);
  copy->renderingMode_ = mode;
  return copy;
}

void UIImage::setAssetDirectories(std::vector<std::filesystem::path> directories) {
  assetDirectories() = std::move(directories);
}

}  // namespace platform::ui
