#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class UIView;

// Where a controller shown as a popover points: a rectangle in a source view, and the sides
// its arrow may take.
class UIPopoverPresentationController {
 public:
  enum ArrowDirection : std::uint32_t {
    none = 0,
    up = 1u << 0,
    down = 1u << 1,
    left = 1u << 2,
    right = 1u << 3,
    any = up | down | left | right,
  };

  // Held weakly: the view belongs to the presenting screen.
  std::shared_ptr<UIView> sourceView() const { return sourceView_.lock(); }
  void setSourceView(const std::shared_ptr<UIView>& view) { sourceView_ = view; }
  CGRect sourceRect() const { return sourceRect_; }
  void setSourceRect(CGRect rect) { sourceRect_ = rect; }
  std::uint32_t permittedArrowDirections() const { return permittedArrowDirections_; }
  void setPermittedArrowDirections(std::uint32_t directions) {
    permittedArrowDirections_ = directions;
  }

 private:
  std::weak_ptr<UIView> sourceView_;
  CGRect sourceRect_;
  std::uint32_t permittedArrowDirections_ = any;
};

}  // namespace platform::ui
