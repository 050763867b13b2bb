#pragma once

#include <functional>
#include <memory>

namespace platform::ui {

// Calls its action once per displayed frame (60 a second by the main queue's clock) while it is
// scheduled and not paused. The action runs only while its target lives; invalidating stops it
// for good.
class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
 public:
  using Action = std::function<void(CADisplayLink&)>;
  static constexpr double frameDuration = 1.0 / 60;

  static std::shared_ptr<CADisplayLink> make(std::weak_ptr<void> target, Action action);

  // Schedules it on the main run loop; frames start with the next one.
  void addToMainRunLoop();
  bool isPaused() const { return paused_; }
  void setPaused(bool paused);
  void invalidate();
  // The time of the last frame, in seconds of the main queue's clock.
  double timestamp() const { return timestamp_; }

 private:
  CADisplayLink(std::weak_ptr<void> target, Action action)
      : target_(std::move(target)), action_(std::move(action)) {}
  void scheduleFrame();
  void frame();

  std::weak_ptr<void> target_;
  Action action_;
  bool scheduled_ = false;
  bool paused_ = false;
  bool valid_ = true;
  bool framePending_ = false;
  double timestamp_ = 0;
};

}  // namespace platform::ui
