#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// An image known by its asset name. Assets are PNG files "<name>.png" (or "@2x"/"@3x") in the
// asset folders; a name with no file still gives an image, a placeholder of that name, so a screen
// whose assets are missing still shows where each image goes.
class UIImage {
 public:
  enum class RenderingMode { automatic, alwaysOriginal, alwaysTemplate };

  // The empty image: no name, no size.
  UIImage() = default;
  static std::shared_ptr<UIImage> named(std::string_view name);
  // An image of a bundle's own asset catalogue (a framework's images, never the app's).
  static std::shared_ptr<UIImage> named(std::string_view name, const Bundle& bundle);
  // An image decoded from PNG or JPEG bytes, as a download brings them; nothing when the bytes
  // are no such image or do not decode. The bytes stay with the image for the disk cache.
  static std::shared_ptr<UIImage> withData(std::string_view data, CGFloat scale = 1);

  const std::string& name() const { return name_; }
  // In points: pixels divided by the file's scale.
  CGSize size() const { return size_; }
  CGFloat scale() const { return scale_; }
  bool isPlaceholder() const { return placeholder_; }
  // The short description the asset catalogue gives the image; empty when it gives none.
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  // The PNG file behind the image; empty for placeholders and the empty image.
  const std::filesystem::path& file() const { return file_; }
  // The encoded bytes of an image made from data; empty for the others.
  std::string_view data() const { return data_ ? std::string_view(*data_) : std::string_view(); }
  RenderingMode renderingMode() const { return renderingMode_; }
  // Decoded RGBA pixels, row by row; empty for images made from assets.
  const std::vector<std::uint8_t>& pixels() const { return *pixels_; }
  CGSize pixelSize() const { return {size_.width * scale_, size_.height * scale_}; }
  std::shared_ptr<UIImage> withRenderingMode(RenderingMode mode) const;

  // Where `named(name)` looks, in order. An asset folder may hold "catalogue.tsv": lines of
  // name, label and rendering mode ("template" or "original").
  static void setAssetDirectories(std::vector<std::filesystem::path> directories);
  // Size of a placeholder, in points.
  static constexpr CGSize placeholderSize{24, 24};

 private:
  static std::shared_ptr<UIImage> find(std::string_view name,
                                       const std::vector<std::filesystem::path>& directories);

  std::string name_;
  std::string accessibilityLabel_;
  CGSize size_;
  CGFloat scale_ = 1;
  bool placeholder_ = false;
  std::filesystem::path file_;
  std::shared_ptr<const std::string> data_;
  RenderingMode renderingMode_ = RenderingMode::automatic;
  std::shared_ptr<const std::vector<std::uint8_t>> pixels_ =
      std::make_shared<const std::vector<std::uint8_t>>();
};

}  // namespace platform::ui
