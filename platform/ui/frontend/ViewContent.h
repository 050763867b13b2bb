#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>

namespace platform::ui {
class CGContext;
class UIImage;
class UIView;
}  // namespace platform::ui

// Only the snapshot renderer includes this.
namespace platform::ui::frontend {

// Asset PNGs loaded, and downloaded images converted, once per snapshot.
class ImageCache {
 public:
  ImageCache() = default;
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Nothing when the file can't be read as a PNG.
  cairo_surface_t* image(const std::filesystem::path& file);
  // The pixels of an image made from bytes; nothing when it has none.
  cairo_surface_t* decoded(const UIImage& image);

 private:
  std::map<std::filesystem::path, cairo_surface_t*> loaded_;
  std::map<const UIImage*, cairo_surface_t*> decoded_;
};

// Paints what a view shows of its own, over its background and under its subviews, in its
// bounds' coordinates: labels' text, text fields' text or placeholder, images, spinners, pickers'
// rows, page indicators' dots, the bars' backgrounds.
void paintViewContent(cairo_t* context, UIView& view, ImageCache& images);

// Replays what draw(rect) recorded.
void paintRecording(cairo_t* context, const CGContext& recording);

}  // namespace platform::ui::frontend
