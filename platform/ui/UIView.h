#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIResponder.h"

namespace platform::ui {

class CALayer;
class UIGestureRecognizer;
class UIViewController;
class UIWindow;

// A rectangle on screen with its subviews. Views are shared objects: make them with
// std::make_shared. A view owns its subviews, layer, gesture recognizers and constraints; its
// superview does not belong to it (a subview that outlives its superview has none), so
// constructors may build their subview trees.
class UIView : public UIResponder {
 public:
  enum class ContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
  };

  // Animation options; only the curve and interaction flags are kept, for the record.
  enum AnimationOptions : std::uint32_t {
    allowUserInteraction = 1u << 1,
    beginFromCurrentState = 1u << 2,
    curveEaseInOut = 0,
    curveEaseIn = 1u << 16,
    curveEaseOut = 2u << 16,
    curveLinear = 3u << 16,
  };

  // For intrinsicContentSize: no size of its own along that axis.
  static constexpr CGFloat noIntrinsicMetric = -1;

  explicit UIView(CGRect frame = {});
  ~UIView() override;
  UIView(const UIView&) = delete;
  UIView& operator=(const UIView&) = delete;

  // The class name shown in dumps and matched by the test kit's class search.
  virtual std::string_view className() const { return "UIView"; }

  // --- Geometry (kept by the layer) ---
  CGRect frame() const;
  void setFrame(CGRect frame);
  CGRect bounds() const;
  void setBounds(CGRect bounds);
  CGPoint center() const;
  void setCenter(CGPoint center);
  const std::shared_ptr<CALayer>& layer() const { return layer_; }

  // This view as a shared pointer; empty inside its constructor or when not made with
  // std::make_shared.
  std::shared_ptr<UIView> sharedView() const {
    return std::const_pointer_cast<UIView>(
        std::static_pointer_cast<const UIView>(weak_from_this().lock()));
  }

  // --- Hierarchy ---
  std::shared_ptr<UIView> superview() const;
  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  // The window at the root of this view's tree, if any.
  UIWindow* window() const;
  // Adds on top; a view already elsewhere moves here.
  void addSubview(std::shared_ptr<UIView> view);
  void insertSubview(std::shared_ptr<UIView> view, std::size_t index);
  void insertSubview(std::shared_ptr<UIView> view, const UIView& belowSubview);
  void removeFromSuperview();
  void bringSubviewToFront(const UIView& view);
  void sendSubviewToBack(const UIView& view);
  bool isDescendant(const UIView& view) const;

  // --- Tags: this view first, then its subviews depth first in order ---
  std::int64_t tag() const { return tag_; }
  void setTag(std::int64_t tag) { tag_ = tag; }
  std::shared_ptr<UIView> viewWithTag(std::int64_t tag);

  // --- Look ---
  bool isHidden() const;
  virtual void setHidden(bool hidden);
  CGFloat alpha() const;
  void setAlpha(CGFloat alpha);
  std::optional<UIColor> backgroundColor() const;
  void setBackgroundColor(std::optional<UIColor> color);
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  // The view's own tint, else its superview's, else the system blue.
  UIColor tintColor() const;
  void setTintColor(std::optional<UIColor> color);

  // --- Touches ---
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  // The deepest visible, interactive view under `point` (in this view's coordinates): subviews
  // from the top down; hidden views, views with interaction off and views with alpha below 0.01
  // are skipped, with their subviews.
  virtual std::shared_ptr<UIView> hitTest(CGPoint point);
  virtual bool pointInside(CGPoint point) const;
  void addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer);
  void removeGestureRecognizer(const UIGestureRecognizer& recognizer);
  const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }
  // Takes focus away from the first responder when it is this view or inside it.
  bool endEditing(bool force);

  // --- Coordinates; a null view means the window (or the root of a tree without one) ---
  CGPoint convert(CGPoint point, const UIView* to) const;
  CGPoint convertFrom(CGPoint point, const UIView* from) const;
  CGRect convert(CGRect rect, const UIView* to) const;
  CGRect convertFrom(CGRect rect, const UIView* from) const;

  // --- Constraints: values that code reads and changes; no solver places views ---
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const {
    return constraints_;
  }
  void addConstraint(std::shared_ptr<NSLayoutConstraint> constraint);
  void addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  void removeConstraint(const NSLayoutConstraint& constraint);
  void removeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizing_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    translatesAutoresizing_ = translates;
  }
  NSLayoutAnchor leadingAnchor();
  NSLayoutAnchor trailingAnchor();
  NSLayoutAnchor leftAnchor();
  NSLayoutAnchor rightAnchor();
  NSLayoutAnchor topAnchor();
  NSLayoutAnchor bottomAnchor();
  NSLayoutAnchor widthAnchor();
  NSLayoutAnchor heightAnchor();
  NSLayoutAnchor centerXAnchor();
  NSLayoutAnchor centerYAnchor();

  // --- Layout ---
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Runs layoutSubviews where needed, this view first, then down the tree.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual CGSize intrinsicContentSize() const;
  virtual CGSize sizeThatFits(CGSize size) const;
  void sizeToFit();
  // The size layout gives the view: a constant width or height constraint of its own, else its
  // intrinsic size, else its frame's.
  virtual CGSize fittingSize() const;

  // --- Drawing ---
  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  // Draws into a recording context when display is needed; the recording becomes the layer's
  // drawing. Views need display when first shown and after setNeedsDisplay.
  void displayIfNeeded();
  virtual void draw(CGRect rect);

  // --- What the view shows, for finding and dumping ---
  virtual std::optional<std::string> displayedText() const { return std::nullopt; }
  // Extra facts for a dump line, such as a label's text; "" when there are none.
  virtual std::string debugDetails() const { return {}; }

  // --- Responder chain: the view's controller when it is a controller's root view, else the
  // superview ---
  UIResponder* nextResponder() const override;
  UIViewController* viewController() const { return viewController_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override;

  // --- Animation (see UIViewAnimation.cpp) ---
  // Runs `animations` at once; the changes they make to frames, alpha and colours are recorded as
  // layer animations. `completion` runs on the main queue after delay + duration with true, or
  // with false once a newer animation of the same view replaces this one.
  static void animate(double duration, double delay, std::uint32_t options,
                      const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  static void animate(double duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  static void performWithoutAnimation(const std::function<void()>& actions);

 protected:
  // For subclasses backed by a special layer.
  UIView(CGRect frame, std::shared_ptr<CALayer> layer);

  // Hooks after the tree changed.
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  virtual void willRemoveSubview(UIView& subview) { (void)subview; }

 private:
  friend class UIViewController;
  friend class UIWindow;

  void attachSubview(std::shared_ptr<UIView> view, std::size_t index);
  // Tells the moved tree, its controllers and the display cycle about a change of window.
  void windowChanged(UIWindow* oldWindow, UIWindow* newWindow);
  void movedToWindow(UIWindow* oldWindow);
  NSLayoutAnchor anchor(NSLayoutConstraint::Attribute attribute);
  CGPoint toRoot(CGPoint point) const;
  CGPoint fromRoot(CGPoint point) const;
  // A recorded change for a running animation block.
  void noteAnimatedChange(const char* keyPath);

  std::shared_ptr<CALayer> layer_;
  UIView* superview_ = nullptr;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
  UIViewController* viewController_ = nullptr;
  std::int64_t tag_ = 0;
  ContentMode contentMode_ = ContentMode::scaleToFill;
  std::optional<UIColor> tintColor_;
  bool userInteractionEnabled_ = true;
  bool translatesAutoresizing_ = true;
  bool needsLayout_ = true;
  bool needsDisplay_ = true;
};

}  // namespace platform::ui
