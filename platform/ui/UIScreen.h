#pragma once

#include "platform/ui/Geometry.h"

namespace platform::ui {

// The main screen, as the current device profile describes it. Its size and scale may be read
// from any thread.
class UIScreen {
 public:
  static UIScreen& main();

  // In points.
  CGRect bounds() const;
  // In pixels: the bounds times the native scale.
  CGRect nativeBounds() const;
  CGFloat scale() const;
  CGFloat nativeScale() const { return scale(); }
  // 0 to 1.
  CGFloat brightness() const { return brightness_; }
  void setBrightness(CGFloat brightness) { brightness_ = brightness; }

 private:
  CGFloat brightness_ = 0.5;
};

}  // namespace platform::ui
