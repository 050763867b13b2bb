#pragma once

#include <memory>

namespace platform::ui {
class CADisplayLink;
}

namespace corvina {

class FPS;

// Hears the frame rate; a delegate that doesn't override fps() gets nothing.
class FPSDelegate {
 public:
  virtual ~FPSDelegate() = default;
  virtual void fps(FPS& meter, double currentFPS) {
    (void)meter;
    (void)currentFPS;
  }
};

// Counts displayed frames and, at most once every updateInterval seconds, tells its delegate the
// rate, rounded to a whole number. Pauses while the app is not active. Main queue; make with
// FPS::make().
class FPS : public std::enable_shared_from_this<FPS> {
 public:
  static std::shared_ptr<FPS> make();
  ~FPS();
  FPS(const FPS&) = delete;
  FPS& operator=(const FPS&) = delete;

  // While false, open, close and the app-state handlers do nothing.
  bool isEnable = true;
  double updateInterval = 1.0;
  std::weak_ptr<FPSDelegate> delegate;

  void open();
  void close();

 private:
  FPS() = default;
  platform::ui::CADisplayLink& displayLink();
  void applicationWillResignActiveNotification();
  void applicationDidBecomeActiveNotification();
  void displayLinkHandler();

  std::shared_ptr<platform::ui::CADisplayLink> displayLink_;
  long count_ = 0;
  double lastTime_ = 0;
};

}  // namespace corvina
