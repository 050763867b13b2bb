#pragma once

namespace platform::ui {

// Layout and drawing happen once per turn of the main queue, after the changes that asked for
// them: views that need layout or display in a visible window schedule one pass, which lays out
// and draws every visible window.
class DisplayCycle {
 public:
  // Posts the pass to the main queue unless one is waiting already.
  static void schedule();
  // Lays out and draws the visible windows now.
  static void runNow();
};

}  // namespace platform::ui
