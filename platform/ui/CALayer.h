#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/UIColor.h"

namespace platform::ui {

class CAAnimation;
class CGContext;
class UIView;

// A layer: the look of a rectangle (background, corners, border, shadow, mask) and its
// sublayers. Every view is backed by one; the layers of a view's subviews are sublayers of its
// layer, in subview order, so one tree serves drawing.
class CALayer : public std::enable_shared_from_this<CALayer> {
 public:
  CALayer();
  virtual ~CALayer();
  CALayer(const CALayer&) = delete;
  CALayer& operator=(const CALayer&) = delete;

  virtual std::string_view className() const { return "CALayer"; }

  // --- Geometry: bounds and the position of their middle in the superlayer ---
  CGRect bounds() const { return bounds_; }
  void setBounds(CGRect bounds) { bounds_ = bounds; }
  CGPoint position() const { return position_; }
  void setPosition(CGPoint position) { position_ = position; }
  CGRect frame() const;
  void setFrame(CGRect frame);
  // Orders drawing among sibling layers (higher on top); it never changes hit testing.
  CGFloat zPosition() const { return zPosition_; }
  void setZPosition(CGFloat z) { zPosition_ = z; }

  // --- Look ---
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  CGFloat opacity() const { return opacity_; }
  void setOpacity(CGFloat opacity) { opacity_ = opacity; }
  const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = color; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width) { borderWidth_ = width; }
  // Absent until set; a border without a colour draws black.
  const std::optional<UIColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<UIColor> color) { borderColor_ = color; }
  const std::optional<UIColor>& shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<UIColor> color) { shadowColor_ = color; }
  float shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
  CGSize shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(CGSize offset) { shadowOffset_ = offset; }
  CGFloat shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(CGFloat radius) { shadowRadius_ = radius; }
  CGFloat contentsScale() const { return contentsScale_; }
  void setContentsScale(CGFloat scale) { contentsScale_ = scale; }
  // Only what lies under the mask's opaque parts shows.
  const std::shared_ptr<CALayer>& mask() const { return mask_; }
  void setMask(std::shared_ptr<CALayer> mask) { mask_ = std::move(mask); }

  // --- Tree ---
  CALayer* superlayer() const { return superlayer_; }
  const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
  void addSublayer(std::shared_ptr<CALayer> layer);
  void insertSublayer(std::shared_ptr<CALayer> layer, std::size_t index);
  void insertSublayer(std::shared_ptr<CALayer> layer, const CALayer& below);
  void removeFromSuperlayer();
  // Sublayers in the order they are drawn: by zPosition, then tree order.
  std::vector<std::shared_ptr<CALayer>> sublayersInDrawingOrder() const;
  // The view this layer backs, if any.
  UIView* view() const { return view_; }

  // --- Animations by key ---
  // Adds a copy under `key`, replacing what ran there. A finite animation that is removed on
  // completion leaves after its active duration by the main queue's clock.
  void addAnimation(const CAAnimation& animation, const std::string& key);
  std::shared_ptr<const CAAnimation> animation(std::string_view key) const;
  void removeAnimation(std::string_view key);
  void removeAllAnimations();
  std::vector<std::string> animationKeys() const;

  // --- Drawing: what the backing view drew when it was last displayed ---
  const std::shared_ptr<const CGContext>& drawing() const { return drawing_; }
  void setDrawing(std::shared_ptr<const CGContext> drawing) { drawing_ = std::move(drawing); }

 private:
  friend class UIView;

  CGRect bounds_;
  CGPoint position_;
  CGFloat zPosition_ = 0;
  bool hidden_ = false;
  CGFloat opacity_ = 1;
  std::optional<UIColor> backgroundColor_;
  bool masksToBounds_ = false;
  CGFloat cornerRadius_ = 0;
  CGFloat borderWidth_ = 0;
  std::optional<UIColor> borderColor_;
  std::optional<UIColor> shadowColor_ = UIColor::black();
  float shadowOpacity_ = 0;
  CGSize shadowOffset_{0, -3};
  CGFloat shadowRadius_ = 3;
  CGFloat contentsScale_ = 1;
  std::shared_ptr<CALayer> mask_;

  CALayer* superlayer_ = nullptr;
  std::vector<std::shared_ptr<CALayer>> sublayers_;
  UIView* view_ = nullptr;

  std::map<std::string, std::shared_ptr<const CAAnimation>, std::less<>> animations_;
  std::shared_ptr<const CGContext> drawing_;
};

// A layer filled with a gradient between colours, from startPoint to endPoint in the unit square.
class CAGradientLayer : public CALayer {
 public:
  std::string_view className() const override { return "CAGradientLayer"; }

  std::vector<UIColor> colors;
  std::vector<CGFloat> locations;  // empty: spread evenly
  CGPoint startPoint{0.5, 0};
  CGPoint endPoint{0.5, 1};
};

}  // namespace platform::ui
