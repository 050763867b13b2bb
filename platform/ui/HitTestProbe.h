#pragma once

namespace platform::ui {

// Marks the hit tests made while it lives (on this thread) as questions about what lies where,
// not touches: a view whose hit test acts on a touch (a list that closes when touched outside)
// leaves that out. The front end probes this way to tell which items are covered.
class HitTestProbe {
 public:
  HitTestProbe();
  ~HitTestProbe();
  HitTestProbe(const HitTestProbe&) = delete;
  HitTestProbe& operator=(const HitTestProbe&) = delete;

  static bool active();
};

}  // namespace platform::ui
