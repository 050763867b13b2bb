#pragma once

#include <string>

#include "platform/ui/UIImage.h"

namespace platform::ui::frontend {

// How the front end names an image: "<label>" with the catalogue's short label, else
// "<name>"; "<image>" for an image without a name.
std::string imageLabel(const UIImage& image);

// Says once per name on the error stream that a drawn image has no asset, so a screen that
// shows a placeholder is noticed.
void reportMissingImage(const UIImage& image);

}  // namespace platform::ui::frontend
