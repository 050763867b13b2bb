/*
 * Implements a layer's geometry, its tree and its keyed animations. Parents own sublayers through
 * shared pointers, and each child keeps a raw pointer back, which the destructor and
 * removeFromSuperlayer clear. Insertion always detaches a layer from its old parent first.
 * Animations are stored as clones, and finite ones that are removed on completion are dropped by a
 * delayed main-queue task.
 */
#include "platform/ui/CALayer.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CGContext.h"

namespace platform::ui {

CALayer::CALayer() = default;

CALayer::~CALayer() {
  // Sublayers may outlive this layer through other owners, so their back pointers are cleared.
  for (auto& sublayer : sublayers_) sublayer->superlayer_ = nullptr;
}

CGRect CALayer::frame() const {
  // Position marks the middle of the bounds; for example, position (50, 40) with a 20×10 size
  // gives frame (40, 35, 20, 10).
  return {position_.x - bounds_.size.width / 2, position_.y - bounds_.size.height / 2,
          bounds_.size.width, bounds_.size.height};
}

void CALayer::setFrame(CGRect frame) {
  bounds_.size = frame.size;
  position_ = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) {
  insertSublayer(std::move(layer), sublayers_.size());
}

void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, std::size_t index) {
  if (!layer || layer.get() == this) return;
  // Detaching first makes re-adding to the same parent a move, not a duplicate; the index then
  // counts against the list without the layer, and an index past the end appends.
  layer->removeFromSuperlayer();
  index = std::min(index, sublayers_.size());
  layer->superlayer_ = this;
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
}

void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, const CALayer& below) {
  // When `below` is not a sublayer, the search ends at end() and the layer is appended.
  auto at = std::find_if(sublayers_.begin(), sublayers_.end(),
                         [&](const auto& sublayer) { return sublayer.get() == &below; });
  insertSublayer(std::move(layer), static_cast<std::size_t>(at - sublayers_.begin()));
}

void CALayer::removeFromSuperlayer() {
  CALayer* parent = superlayer_;
  if (parent == nullptr) return;
  superlayer_ = nullptr;
  // Keep this layer alive while it leaves the list that may own it.
  auto self = shared_from_this();
  std::erase_if(parent->sublayers_, [&](const auto& sublayer) { return sublayer.get() == this; });
}

std::vector<std::shared_ptr<CALayer>> CALayer::sublayersInDrawingOrder() const {
  auto ordered = sublayers_;
  // A stable sort keeps tree order among siblings with equal zPosition.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->zPosition_ < b->zPosition_; });
  return ordered;
}

void CALayer::addAnimation(const CAAnimation& animation, const std::string& key) {
  std::shared_ptr<const CAAnimation> copy = animation.clone();
  animations_[key] = copy;
  // For example, beginTime 0.5 with duration 1 and repeatCount 2 removes the animation 2.5 seconds
  // after adding.
  double lifetime = copy->beginTime + copy->activeDuration();
  if (!copy->isRemovedOnCompletion || std::isinf(lifetime)) return;
  std::weak_ptr<CALayer> weakSelf = weak_from_this();
  dispatch::mainQueue().asyncAfter(dispatch::MainQueue::Duration(lifetime), [weakSelf, key, copy] {
    auto self = weakSelf.lock();
    if (!self) return;
    auto found = self->animations_.find(key);
    // Comparing against the captured copy keeps the task from removing a newer animation later
    // added under the same key.
    if (found != self->animations_.end() && found->second == copy) self->animations_.erase(found);
  });
}

std::shared_ptr<const CAAnimation> CALayer::animation(std::string_view key) const {
  // The std::less<> comparator lets a string_view key be looked up without building a string.
  auto found = animations_.find(key);
  return found == animations_.end() ? nullptr : found->second;
}

void CALayer::removeAnimation(std::string_view key) {
  if (auto found = animations_.find(key); found != animations_.end()) animations_.erase(found);
}

void CALayer::removeAllAnimations() { animations_.clear(); }

std::vector<std::string> CALayer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, animation] : animations_) keys.push_back(key);
  return keys;
}

}  // namespace platform::ui
