/*
 * Drives a link by posting one delayed main-queue task per frame, and frame reschedules after
 * running the action. framePending_ keeps at most one task posted. The posted task holds a strong
 * reference, so the link lives at least until its pending frame runs.
 */
#include "platform/ui/CADisplayLink.h"

#include "platform/dispatch/MainQueue.h"

namespace platform::ui {

std::shared_ptr<CADisplayLink> CADisplayLink::make(std::weak_ptr<void> target, Action action) {
  // Built only here, because shared_from_this in scheduleFrame needs a shared owner.
  return std::shared_ptr<CADisplayLink>(new CADisplayLink(std::move(target), std::move(action)));
}

void CADisplayLink::addToMainRunLoop() {
  scheduled_ = true;
  scheduleFrame();
}

void CADisplayLink::setPaused(bool paused) {
  paused_ = paused;
  scheduleFrame();
}

void CADisplayLink::invalidate() {
  valid_ = false;
  action_ = nullptr;
}

void CADisplayLink::scheduleFrame() {
  // Any of these conditions ends the chain; addToMainRunLoop or setPaused(false) starts it again
  // later.
  if (!valid_ || !scheduled_ || paused_ || framePending_) return;
  framePending_ = true;
  // The run loop keeps the link while it runs, as the platform's does.
  auto self = shared_from_this();
  dispatch::mainQueue().asyncAfter(dispatch::MainQueue::Duration(frameDuration), [self] {
    self->framePending_ = false;
    self->frame();
  });
}

void CADisplayLink::frame() {
  if (!valid_ || paused_) return;
  auto target = target_.lock();
  // When the target is gone, the link invalidates itself and stops for good.
  if (!target) return invalidate();
  timestamp_ =
      std::chrono::duration<double>(dispatch::mainQueue().now().time_since_epoch()).count();
  action_(*this);
  scheduleFrame();
}

}  // namespace platform::ui
