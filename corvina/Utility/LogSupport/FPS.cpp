/*
 * Measures the frame rate with a display link owned by a shared FPS. make() creates the meter and
 * subscribes to the app's resign-active and become-active notifications. Those notifications, open
 * and close pause or resume the link. Each tick counts a frame, and once updateInterval seconds
 * have passed it hands the rounded rate to the delegate. Callbacks hold weak pointers, so they do
 * nothing once the meter is gone.
 */
#include "corvina/Utility/LogSupport/FPS.h"

#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIApplicationMain.h"

namespace corvina {

namespace ui = platform::ui;

std::shared_ptr<FPS> FPS::make() {
  // The constructor is private, so the meter is always owned by a shared_ptr; weak_from_this in
  // displayLink() depends on that.
  std::shared_ptr<FPS> meter(new FPS());
  auto& center = platform::NotificationCenter::defaultCenter();
  const std::weak_ptr<FPS> weak = meter;
  center.addObserver(
      ui::ApplicationNotification::willResignActive,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->applicationWillResignActiveNotification();
      },
      nullptr, meter.get());
  center.addObserver(
      ui::ApplicationNotification::didBecomeActive,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->applicationDidBecomeActiveNotification();
      },
      nullptr, meter.get());
  return meter;
}

FPS::~FPS() {
  platform::NotificationCenter::defaultCenter().removeObservers(this);
  if (displayLink_) displayLink_->invalidate();
}

// The link is created on first use, paused and attached to the main run loop; open() or the
// become-active notification then starts it.
ui::CADisplayLink& FPS::displayLink() {
  if (!displayLink_) {
    const std::weak_ptr<FPS> weak = weak_from_this();
    displayLink_ = ui::CADisplayLink::make(weak, [weak](ui::CADisplayLink&) {
      if (auto self = weak.lock()) self->displayLinkHandler();
    });
    displayLink_->setPaused(true);
    displayLink_->addToMainRunLoop();
  }
  return *displayLink_;
}

void FPS::open() {
  if (isEnable) displayLink().setPaused(false);
}

void FPS::close() {
  if (isEnable) displayLink().setPaused(true);
}

void FPS::applicationWillResignActiveNotification() {
  if (isEnable) displayLink().setPaused(true);
}

void FPS::applicationDidBecomeActiveNotification() {
  if (isEnable) displayLink().setPaused(false);
}

// Counts every tick but reports only once elapsed reaches updateInterval. For example, 61 frames
// over 1.02 s gives 59.8, which is reported as 60, and the count starts again from 0.
void FPS::displayLinkHandler() {
  ++count_;
  const double elapsed = displayLink_->timestamp() - lastTime_;
  if (elapsed < updateInterval) return;
  lastTime_ = displayLink_->timestamp();
  const double rate = static_cast<double>(count_) / elapsed;
  count_ = 0;
  if (auto listener = delegate.lock()) listener->fps(*this, std::round(rate));
}

}  // namespace corvina
