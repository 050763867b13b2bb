/*
 * Runs animation blocks at once while a pointer to the open block is set. During the block,
 * geometry and look setters call noteAnimatedChange, which remembers each changed view and adds a
 * CABasicAnimation to its layer. After the block, each touched view's entry in the running map
 * moves to the new animation; the animation it replaced is finished with false on a later
 * main-queue turn. The new animation's completion is scheduled after delay plus duration with
 * true, and nested blocks restore the outer block when they end.
 */
#include "platform/ui/UIViewAnimation.h"

#include <algorithm>
#include <map>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ScreenMotion.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
namespace {

struct ViewAnimation {
  double duration;
  double delay;
  std::function<void(bool)> completion;
  bool done = false;

  // Reports once: at the end, or earlier when replaced.
  void finish(bool finished) {
    // Makes completion run at most once. For example, a replaced animation reports false, and its
    // timer's later finish(true) is ignored.
    if (done) return;
    done = true;
    if (completion) completion(finished);
  }
};

struct Running {
  std::weak_ptr<UIView> view;  // tells a live view from a new one at the same address
  std::shared_ptr<ViewAnimation> animation;
};

// The block being run, and the views it changed.
struct OpenBlock {
  std::shared_ptr<ViewAnimation> animation;
  std::vector<std::shared_ptr<UIView>> views;
};

OpenBlock* openBlock = nullptr;
// A counter, so nested performWithoutAnimation calls stay suppressed until the outermost one
// returns.
int withoutAnimation = 0;

std::map<const UIView*, Running>& running() {
  static std::map<const UIView*, Running> animations;
  return animations;
}

std::vector<UIViewAnimationRecord>& records() {
  static std::vector<UIViewAnimationRecord> list;
  return list;
}

void forget(const std::shared_ptr<ViewAnimation>& animation) {
  // Removes every view's entry that still points at this animation.
  std::erase_if(running(), [&](const auto& entry) { return entry.second.animation == animation; });
}

}  // namespace

const std::vector<UIViewAnimationRecord>& recordedViewAnimations() { return records(); }
void resetViewAnimationsForTesting() {
  records().clear();
  running().clear();
}

void UIView::animate(double duration, const std::function<void()>& animations,
                     std::function<void(bool)> completion) {
  animate(duration, 0, 0, animations, std::move(completion));
}

void UIView::animate(double duration, double delay, std::uint32_t options,
                     const std::function<void()>& animations,
                     std::function<void(bool)> completion) {
  // Recorded before the block runs, so an outer call is listed before any animate nested inside
  // it.
  records().push_back({duration, delay, options});
  auto animation =
      std::make_shared<ViewAnimation>(ViewAnimation{duration, delay, std::move(completion)});
  OpenBlock block{animation, {}};
  // std::exchange saves the outer block, so a nested animate restores it when it returns.
  OpenBlock* outer = std::exchange(openBlock, &block);
  if (animations) animations();
  openBlock = outer;

  for (const auto& view : block.views) {
    auto& slot = running()[view.get()];
    // The weak pointer check stops a stale entry, left by a destroyed view at a reused address,
    // from counting as a replacement.
    auto replaced = slot.view.lock() == view ? slot.animation : nullptr;
    slot = {view, animation};
    if (replaced && replaced != animation && !replaced->done) {
      forget(replaced);
      // The platform reports an interrupted animation on a later turn.
      dispatch::mainQueue().async([replaced] { replaced->finish(false); });
    }
  }
  dispatch::mainQueue().asyncAfter(dispatch::MainQueue::Duration(delay + duration),
                                   [animation, motion = std::make_shared<ScreenMotion>()] {
                                     forget(animation);
                                     animation->finish(true);
                                   });
}

void UIView::performWithoutAnimation(const std::function<void()>& actions) {
  ++withoutAnimation;
  if (actions) actions();
  --withoutAnimation;
}

void UIView::noteAnimatedChange(const char* keyPath) {
  // Outside a block, or while suppressed, the setter still applies its value; nothing is animated
  // or tracked.
  if (openBlock == nullptr || withoutAnimation > 0) return;
  auto self = sharedView();
  // A view not made with std::make_shared is neither tracked nor given a layer animation.
  if (!self) return;
  if (std::find(openBlock->views.begin(), openBlock->views.end(), self) == openBlock->views.end()) {
    openBlock->views.push_back(self);
  }
  CABasicAnimation change(keyPath);
  change.duration = openBlock->animation->duration;
  change.beginTime = openBlock->animation->delay;
  layer_->addAnimation(change, keyPath);
}

}  // namespace platform::ui
