#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// The named timing curves.
enum class CAMediaTimingFunction { linear, easeIn, easeOut, easeInEaseOut, defaultCurve };

// What a layer is asked to animate. Nothing is interpolated here: a layer keeps the animation
// under its key for as long as it runs, which is what screens and tests look at.
class CAAnimation {
 public:
  static constexpr float infinity = std::numeric_limits<float>::infinity();

  virtual ~CAAnimation() = default;
  virtual std::shared_ptr<CAAnimation> clone() const = 0;

  double duration = 0;
  // Delay before it starts, from when it is added.
  double beginTime = 0;
  float repeatCount = 0;
  bool isRemovedOnCompletion = true;
  CAMediaTimingFunction timingFunction = CAMediaTimingFunction::defaultCurve;

  // Time from start to end: one pass, or repeatCount passes; infinite for a repeat count of
  // infinity.
  double activeDuration() const;
};

// From one value to another along a key path such as "transform.rotation" or "opacity".
class CABasicAnimation : public CAAnimation {
 public:
  explicit CABasicAnimation(std::string keyPath = {}) : keyPath(std::move(keyPath)) {}
  std::shared_ptr<CAAnimation> clone() const override;

  std::string keyPath;
  double fromValue = 0;
  double toValue = 0;
};

class CAKeyframeAnimation : public CAAnimation {
 public:
  explicit CAKeyframeAnimation(std::string keyPath = {}) : keyPath(std::move(keyPath)) {}
  std::shared_ptr<CAAnimation> clone() const override;

  std::string keyPath;
  std::vector<double> values;
  std::vector<double> keyTimes;
};

class CAAnimationGroup : public CAAnimation {
 public:
  std::shared_ptr<CAAnimation> clone() const override;

  std::vector<std::shared_ptr<CAAnimation>> animations;
};

// A transition of a layer's content, such as a cross-fade.
class CATransition : public CAAnimation {
 public:
  static constexpr const char* fade = "fade";
  static constexpr const char* push = "push";
  static constexpr const char* moveIn = "moveIn";
  static constexpr const char* reveal = "reveal";

  std::shared_ptr<CAAnimation> clone() const override;

  std::string type = fade;
  std::string subtype;
};

}  // namespace platform::ui
