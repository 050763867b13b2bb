/*
 * Gives images their bracketed text names and warns once per name about placeholder images.
 */
#include "platform/ui/frontend/ImageLabel.h"

#include <iostream>
#include <mutex>
#include <set>

namespace platform::ui::frontend {

std::string imageLabel(const UIImage& image) {
  if (!image.accessibilityLabel().empty()) return "<" + image.accessibilityLabel() + ">";
  return "<" + (image.name().empty() ? std::string("image") : image.name()) + ">";
}

void reportMissingImage(const UIImage& image) {
  if (!image.isPlaceholder() || image.name().empty()) return;
  static std::mutex mutex;
  // The set is shared by every call and thread and guarded by the mutex; insert's second is false
  // for a name already reported, which silences the repeat.
  static std::set<std::string, std::less<>> reported;
  std::lock_guard lock(mutex);
  if (!reported.insert(image.name()).second) return;
  std::cerr << "Missing image: \"" << image.name() << "\"\n";
}

}  // namespace platform::ui::frontend
