/*
 * Turns asset names into images. find tries each asset folder in order and, within a folder, the
 * plain, @2x and @3x PNG files, taking the first whose header reads as a PNG. It derives the point
 * size from the pixel size and takes the label and template mode from that folder's catalogue. A
 * name that matches no file still gives an image, marked as a placeholder with placeholderSize.
 * Each folder's catalogue is parsed when first needed and then cached behind a mutex.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace platform::ui {
namespace {

// Starts empty, so named finds only placeholders until setAssetDirectories fills it.
std::vector<std::filesystem::path>& assetDirectories() {
  static std::vector<std::filesystem::path> directories;
  return directories;
}

// Pixel size from a PNG's header chunk, or nothing when the file is no PNG.
std::optional<CGSize> pngPixelSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  // The 24 bytes cover the 8-byte signature, the IHDR chunk's length and type, and its width and
  // height; a shorter file fails the read and counts as no PNG.
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature.begin(), signature.end(), header.begin())) return std::nullopt;
  // Width sits at bytes 16–19 and height at 20–23, big-endian: bytes 00 00 01 F4 give 500.
  auto bigEndian = [&](int at) {
    return static_cast<std::uint32_t>(header[at]) << 24 | header[at + 1] << 16 |
           header[at + 2] << 8 | header[at + 3];
  };
  return CGSize{static_cast<CGFloat>(bigEndian(16)), static_cast<CGFloat>(bigEndian(20))};
}

struct CatalogueEntry {
  std::string label;
  bool isTemplate = false;
};
using Catalogue = std::map<std::string, CatalogueEntry, std::less<>>;

Catalogue readCatalogue(const std::filesystem::path& directory) {
  Catalogue catalogue;
  std::ifstream in(directory / "catalogue.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, label, mode;
    // Lines without a tab-separated name and label are skipped; the mode is the rest of the line,
    // and anything but "template" is not a template. A repeated name keeps its last line.
    if (std::getline(fields, name, '\t') && std::getline(fields, label, '\t')) {
      std::getline(fields, mode);
      catalogue[name] = {label, mode == "template"};
    }
  }
  return catalogue;
}

// Each folder's catalogue, read once.
const CatalogueEntry* catalogueEntry(const std::filesystem::path& directory,
                                     std::string_view name) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, Catalogue> catalogues;
  std::lock_guard lock(mutex);
  auto it = catalogues.find(directory);
  // A folder without catalogue.tsv caches an empty catalogue, so it is not reread; cached entries
  // are never erased, so the returned pointer outlives the lock.
  if (it == catalogues.end()) it = catalogues.emplace(directory, readCatalogue(directory)).first;
  const auto entry = it->second.find(name);
  return entry == it->second.end() ? nullptr : &entry->second;
}

}  // namespace

std::shared_ptr<UIImage> UIImage::named(std::string_view name) {
  return find(name, assetDirectories());
}

std::shared_ptr<UIImage> UIImage::named(std::string_view name, const Bundle& bundle) {
  return find(name, {bundle.assetCatalogue()});
}

std::shared_ptr<UIImage> UIImage::find(std::string_view name,
                                       const std::vector<std::filesystem::path>& directories) {
  auto image = std::make_shared<UIImage>();
  image->name_ = std::string(name);
  // A name that climbs out of the asset folder finds nothing.
  bool plainName =
      !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
  for (const auto& directory : directories) {
    // A name that is not plain ends the search at once and falls through to the placeholder.
    if (!plainName) break;
    for (int scale : {1, 2, 3}) {
      std::string fileName = image->name_ + (scale == 1 ? "" : "@" + std::to_string(scale) + "x");
      auto file = directory / (fileName + ".png");
      if (auto pixels = pngPixelSize(file)) {
        image->file_ = file;
        image->scale_ = scale;
        // A 48×48-pixel "@2x" file gives a 24×24-point image.
        image->size_ = {pixels->width / scale, pixels->height / scale};
        if (const auto* entry = catalogueEntry(directory, name)) {
          image->accessibilityLabel_ = entry->label;
          if (entry->isTemplate) image->renderingMode_ = RenderingMode::alwaysTemplate;
        }
        return image;
      }
    }
  }
  // The placeholder keeps the requested name, so it still says which asset it stands for.
  image->placeholder_ = true;
  image->size_ = placeholderSize;
  return image;
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(RenderingMode mode) const {
  // The copy shares the pixel and data buffers through their shared pointers; only the mode
  // differs.
  auto copy = std::make_shared<UIImage>(*this);
  copy->renderingMode_ = mode;
  return copy;
}

void UIImage::setAssetDirectories(std::vector<std::filesystem::path> directories) {
  assetDirectories() = std::move(directories);
}

}  // namespace platform::ui
