#pragma once

#include <memory>
#include <mutex>

#include "platform/ui/TextMetrics.h"

namespace platform::ui::frontend {

// The snapshot renderer's own font metrics, so labels break and truncate their text where the
// PNG shows it. The front end installs them with setTextMetrics.
class CairoTextMetrics : public TextMetrics {
 public:
  CairoTextMetrics();
  ~CairoTextMetrics() override;

  CGFloat width(std::string_view text, const UIFont& font) const override;
  CGFloat lineHeight(const UIFont& font) const override;

 private:
  struct Scratch;
  mutable std::mutex mutex_;
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace platform::ui::frontend
