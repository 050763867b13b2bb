#pragma once

#include <filesystem>
#include <string>

namespace platform::ui {
class UIWindow;
}

namespace platform::ui::frontend {

struct SnapshotResult {
  bool saved = false;
  std::string error;  // why nothing was saved
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// Renders the window to a PNG file at the current device profile's scale: layers in zPosition
// order with backgrounds, gradients, borders, corner radii, shadows and masks as clips; labels,
// text fields and pickers with DejaVu Sans; images from their asset files (a labelled placeholder
// when there is none); what draw(rect) recorded.
SnapshotResult writeSnapshot(const UIWindow& window, const std::filesystem::path& file);

}  // namespace platform::ui::frontend
