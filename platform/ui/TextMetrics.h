#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class UIFont;

// How wide a line of text is and how tall a line is. The built-in metrics are deterministic so
// tests can compute layouts by hand: every character advances half the point size, and a line is
// 1.2 times the point size tall. A renderer installs its real font metrics instead.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual CGFloat width(std::string_view text, const UIFont& font) const;
  virtual CGFloat lineHeight(const UIFont& font) const;
};

const TextMetrics& textMetrics();
// Installs other metrics; nullptr puts the built-in ones back.
void setTextMetrics(std::shared_ptr<const TextMetrics> metrics);

}  // namespace platform::ui
