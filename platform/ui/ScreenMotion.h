#pragma once

namespace platform::ui {

// Held while something on screen moves on its own: a transition (push, pop, presentation,
// dismissal, page turn) or a view animation. Its end is a main-queue task that holds the motion;
// the motion ends when that task has run or was dropped with the queue's tasks.
class ScreenMotion {
 public:
  ScreenMotion();
  ~ScreenMotion();
  ScreenMotion(const ScreenMotion&) = delete;
  ScreenMotion& operator=(const ScreenMotion&) = delete;
};

// Motions begun and not yet ended: a front end acts on a screen only once none is under way.
int screenMotionsInFlight();

}  // namespace platform::ui
