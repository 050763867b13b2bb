#pragma once

#include <cstdint>
#include <vector>

namespace platform::ui {

// A view animation as it was asked for, kept for tests.
struct UIViewAnimationRecord {
  double duration = 0;
  double delay = 0;
  std::uint32_t options = 0;
};

// Every UIView::animate call since the last reset, oldest first.
const std::vector<UIViewAnimationRecord>& recordedViewAnimations();
// Forgets the record and the animations still running (their completions never run).
void resetViewAnimationsForTesting();

}  // namespace platform::ui
