/*
 * Keeps one process-wide set of text metrics behind textMetrics() and setTextMetrics(). When none
 * are installed, or nullptr is passed, the built-in metrics are used.
 */
#include "platform/ui/TextMetrics.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

std::shared_ptr<const TextMetrics>& installed() {
  static std::shared_ptr<const TextMetrics> metrics = std::make_shared<TextMetrics>();
  return metrics;
}

}  // namespace

CGFloat TextMetrics::width(std::string_view text, const UIFont& font) const {
  // For example, 5 characters at 12 points measure 5 × 12 × 0.5 = 30.
  return static_cast<CGFloat>(utf8::characterCount(text)) * font.pointSize() * 0.5;
}

CGFloat TextMetrics::lineHeight(const UIFont& font) const { return font.pointSize() * 1.2; }

const TextMetrics& textMetrics() { return *installed(); }

void setTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
  installed() = metrics ? std::move(metrics) : std::make_shared<TextMetrics>();
}

}  // namespace platform::ui
