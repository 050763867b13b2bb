/*
 * Keeps a view's geometry in its CALayer and holds subviews as shared pointers, while each subview
 * points back to its superview through a raw pointer. The order of the layer's sublayers follows
 * the order of the subviews. Geometry setters first call noteAnimatedChange, then change the layer
 * and notify LayoutEngine, and they mark layout or display only when the size really changed.
 * setNeedsLayout and setNeedsDisplay schedule the DisplayCycle only while the view's window exists
 * and is not hidden; layoutIfNeeded and displayIfNeeded later use up those flags. Moving a view
 * runs willRemoveSubview on the old parent, then didMoveToSuperview, and finally windowChanged
 * when the root window differs, which passes visibility on to controllers.
 */
#include "platform/ui/UIView.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/DisplayCycle.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui {
namespace {

// Where a point of the superview lies in the subview.
CGPoint intoSubview(const UIView& subview, CGPoint point) {
  // The frame origin places the subview inside its superview, and the bounds origin shifts its
  // content. For example, with frame origin (10,20), bounds origin (0,5) and point (15,30), the
  // result is (15-10+0, 30-20+5) = (5,15).
  CGRect frame = subview.frame();
  CGRect bounds = subview.bounds();
  return {point.x - frame.origin.x + bounds.origin.x, point.y - frame.origin.y + bounds.origin.y};
}

// Decides both whether changes schedule a display pass and whether controllers count as visible.
bool isOnScreen(const UIWindow* window) { return window != nullptr && !window->isHidden(); }

}  // namespace

UIView::UIView(CGRect frame) : UIView(frame, std::make_shared<CALayer>()) {}

UIView::UIView(CGRect frame, std::shared_ptr<CALayer> layer) : layer_(std::move(layer)) {
  // The layer's back-pointer lives as long as this view; the destructor clears it.
  layer_->view_ = this;
  layer_->setFrame(frame);
}

// Clears every back-pointer held by the layer, subviews, recognizers and constraints, so none of
// them points at a destroyed view. A subview that outlives this view is left with no superview.
UIView::~UIView() {
  LayoutEngine::viewDestroyed(*this);
  layer_->view_ = nullptr;
  for (auto& subview : subviews_) subview->superview_ = nullptr;
  for (auto& recognizer : gestureRecognizers_) recognizer->view_ = nullptr;
  for (auto& constraint : constraints_) constraint->installedOn_.reset();
}

// --- Geometry ---

CGRect UIView::frame() const { return layer_->frame(); }

void UIView::setFrame(CGRect frame) {
  noteAnimatedChange("position");
  noteAnimatedChange("bounds");
  // Both old values are read before the layer changes. Example: moving from (0,0,100,50) to
  // (10,0,100,50) only notifies LayoutEngine, while a change to 120 wide also marks layout.
  CGSize oldSize = layer_->bounds().size;
  CGRect old = layer_->frame();
  layer_->setFrame(frame);
  if (frame != old) LayoutEngine::frameChanged(*this);
  if (frame.size != oldSize) setNeedsLayout();
  // Only the redraw content mode redraws on resize; a move alone never redraws.
  if (contentMode_ == ContentMode::redraw && frame.size != oldSize) setNeedsDisplay();
}

CGRect UIView::bounds() const { return layer_->bounds(); }

void UIView::setBounds(CGRect bounds) {
  noteAnimatedChange("bounds");
  CGSize oldSize = layer_->bounds().size;
  layer_->setBounds(bounds);
  // Changing only the bounds origin, as a scroll does, neither notifies LayoutEngine nor marks
  // layout.
  if (bounds.size != oldSize) {
    LayoutEngine::frameChanged(*this);
    setNeedsLayout();
  }
}

CGPoint UIView::center() const { return layer_->position(); }

void UIView::setCenter(CGPoint center) {
  noteAnimatedChange("position");
  // The comparison must run before setPosition, or it would always see equal points.
  if (center != layer_->position()) LayoutEngine::frameChanged(*this);
  layer_->setPosition(center);
}

// --- Hierarchy ---

std::shared_ptr<UIView> UIView::superview() const {
  // The result is empty when the superview was not made with std::make_shared.
  return superview_ != nullptr ? superview_->sharedView() : nullptr;
}

// Walks up to the root; the result is null when that root is not a UIWindow.
UIWindow* UIView::window() const {
  const UIView* view = this;
  while (view->superview_ != nullptr) view = view->superview_;
  return dynamic_cast<UIWindow*>(const_cast<UIView*>(view));
}

// SIZE_MAX is clamped to the end of the list in attachSubview, so the view goes on top.
void UIView::addSubview(std::shared_ptr<UIView> view) { attachSubview(std::move(view), SIZE_MAX); }

void UIView::insertSubview(std::shared_ptr<UIView> view, std::size_t index) {
  attachSubview(std::move(view), index);
}

// If belowSubview is not a subview, find_if yields end and the view is appended on top.
void UIView::insertSubview(std::shared_ptr<UIView> view, const UIView& belowSubview) {
  auto at = std::find_if(subviews_.begin(), subviews_.end(),
                         [&](const auto& subview) { return subview.get() == &belowSubview; });
  attachSubview(std::move(view), static_cast<std::size_t>(at - subviews_.begin()));
}

void UIView::attachSubview(std::shared_ptr<UIView> view, std::size_t index) {
  // isDescendant(*view) is true when view is this view or one of its ancestors; adding it would
  // form a cycle, so the call does nothing.
  if (!view || view.get() == this || isDescendant(*view)) return;
  // Read before detaching, so the later comparison sees the window the view really left.
  UIWindow* oldWindow = view->window();
  if (UIView* old = view->superview_) {
    // Reordering within this view is no removal.
    if (old != this) old->willRemoveSubview(*view);
    // The parameter still holds a reference, so the view survives this erase.
    std::erase(old->subviews_, view);
    view->layer_->removeFromSuperlayer();
    if (old != this) old->setNeedsLayout();
  }
  LayoutEngine::viewMoved(*view);
  // When reordering within this view, the index applies to the list after removal. Example: with
  // [a,b,c] and a moved with SIZE_MAX, a is removed to give [b,c], the index is clamped to 2, and
  // the list becomes [b,c,a].
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  // The layers follow the subview order; extra sublayers stay where they were.
  if (index + 1 < subviews_.size()) {
    layer_->insertSublayer(view->layer_, *subviews_[index + 1]->layer_);
  } else {
    layer_->addSublayer(view->layer_);
  }
  setNeedsLayout();
  // didMoveToSuperview runs before the window hooks, so it does not yet see didMoveToWindow
  // effects.
  view->didMoveToSuperview();
  UIWindow* newWindow = window();
  // Moving within the same window fires no window hooks and no appearance callbacks.
  if (oldWindow != newWindow) view->windowChanged(oldWindow, newWindow);
}

void UIView::removeFromSuperview() {
  UIView* parent = superview_;
  if (parent == nullptr) return;
  auto self = sharedView();  // the superview may hold the last reference
  // Read while still attached; after detaching, window() would return null.
  UIWindow* oldWindow = window();
  parent->willRemoveSubview(*this);
  std::erase_if(parent->subviews_, [&](const auto& subview) { return subview.get() == this; });
  layer_->removeFromSuperlayer();
  superview_ = nullptr;
  LayoutEngine::structureChanged();
  parent->setNeedsLayout();
  didMoveToSuperview();
  // A view that had no window gets no window hooks on removal.
  if (oldWindow != nullptr) windowChanged(oldWindow, nullptr);
}

void UIView::bringSubviewToFront(const UIView& view) {
  for (const auto& subview : subviews_) {
    // Passes its own shared pointer into addSubview, which erases and reinserts it; the copy keeps
    // the view alive in between. A view that is not a subview is ignored.
    if (subview.get() == &view) return addSubview(subview);
  }
}

void UIView::sendSubviewToBack(const UIView& view) {
  for (const auto& subview : subviews_) {
    if (subview.get() == &view) return insertSubview(subview, 0);
  }
}

// A view counts as its own descendant.
bool UIView::isDescendant(const UIView& view) const {
  for (const UIView* ancestor = this; ancestor != nullptr; ancestor = ancestor->superview_) {
    if (ancestor == &view) return true;
  }
  return false;
}

// didMoveToWindow hooks across the moved tree run before controllers get appearance callbacks.
void UIView::windowChanged(UIWindow* oldWindow, UIWindow* newWindow) {
  movedToWindow(oldWindow);
  UIViewController::viewTreeVisibilityChanged(*this, isOnScreen(oldWindow), isOnScreen(newWindow));
  if (isOnScreen(newWindow)) DisplayCycle::schedule();
}

void UIView::movedToWindow(UIWindow* oldWindow) {
  // Each view in the moved tree is checked, so a first responder anywhere inside it loses focus in
  // the old window.
  if (oldWindow != nullptr && oldWindow->firstResponder().get() == this) {
    oldWindow->setFirstResponder(nullptr);
  }
  didMoveToWindow();
  // Iterates over a copy because didMoveToWindow overrides may change subviews.
  for (const auto& subview : std::vector(subviews_)) subview->movedToWindow(oldWindow);
}

std::shared_ptr<UIView> UIView::viewWithTag(std::int64_t tag) {
  // tag_ defaults to 0, so a search for 0 usually returns the first untagged view, often this one.
  if (tag_ == tag) return sharedView();
  for (const auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// --- Look ---

bool UIView::isHidden() const { return layer_->isHidden(); }

void UIView::setHidden(bool hidden) {
  // Setting the same value does nothing, not even a layout pass on the superview.
  if (hidden == layer_->isHidden()) return;
  layer_->setHidden(hidden);
  // A stack view leaves hidden views out of its arrangement.
  if (superview_ != nullptr) superview_->setNeedsLayout();
  if (!hidden) setNeedsDisplay();
}

CGFloat UIView::alpha() const { return layer_->opacity(); }

void UIView::setAlpha(CGFloat alpha) {
  noteAnimatedChange("opacity");
  layer_->setOpacity(alpha);
}

std::optional<UIColor> UIView::backgroundColor() const { return layer_->backgroundColor(); }

void UIView::setBackgroundColor(std::optional<UIColor> color) {
  noteAnimatedChange("backgroundColor");
  layer_->setBackgroundColor(color);
}

bool UIView::clipsToBounds() const { return layer_->masksToBounds(); }
void UIView::setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
void UIView::setContentMode(ContentMode mode) { contentMode_ = mode; }

// Walks up the tree. Example: with no tint here and a red superview tint, the result is red; with
// no tint anywhere, it is systemBlue.
UIColor UIView::tintColor() const {
  if (tintColor_) return *tintColor_;
  return superview_ != nullptr ? superview_->tintColor() : UIColor::systemBlue();
}

void UIView::setTintColor(std::optional<UIColor> color) {
  tintColor_ = color;
  // Only this view is marked; subviews that inherit the tint are not marked here.
  setNeedsDisplay();
}

// --- Touches ---

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
  // Rejecting this view also rejects its whole subtree, because subviews are never visited.
  if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01 || !pointInside(point)) {
    return nullptr;
  }
  auto subviews = subviews_;  // an override may change the tree
  // The last subview is the topmost, so the reverse scan gives the front view the first chance.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto hit = (*it)->hitTest(intoSubview(**it, point))) return hit;
  }
  // Empty when this view was not made with std::make_shared.
  return sharedView();
}

bool UIView::pointInside(CGPoint point) const { return bounds().contains(point); }

void UIView::addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer) {
  if (!recognizer) return;
  // A recognizer belongs to one view at a time; the old view releases it first.
  if (recognizer->view_ != nullptr) recognizer->view_->removeGestureRecognizer(*recognizer);
  recognizer->view_ = this;
  gestureRecognizers_.push_back(std::move(recognizer));
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer& recognizer) {
  std::erase_if(gestureRecognizers_, [&](const auto& attached) {
    if (attached.get() != &recognizer) return false;
    attached->view_ = nullptr;
    return true;
  });
}

bool UIView::endEditing(bool force) {
  UIWindow* window = this->window();
  if (window == nullptr) return false;
  auto responder = window->firstResponder();
  auto* view = dynamic_cast<UIView*>(responder.get());
  // Fails when there is no first responder, when it is not a view, or when it sits outside this
  // view's tree.
  if (view == nullptr || !view->isDescendant(*this)) return false;
  // force skips the canResignFirstResponder check, but resignFirstResponder can still return
  // false.
  if (!force && !view->canResignFirstResponder()) return false;
  return view->resignFirstResponder();
}

bool UIView::becomeFirstResponder() {
  UIWindow* window = this->window();
  if (!canBecomeFirstResponder() || window == nullptr) return false;
  auto current = window->firstResponder();
  if (current.get() == this) return true;
  // If the current responder refuses to resign, focus stays with it and this view does not take
  // it.
  if (current && !current->resignFirstResponder()) return false;
  window->setFirstResponder(sharedView());
  return true;
}

bool UIView::resignFirstResponder() {
  // Always reports success, whether or not this view held focus.
  if (isFirstResponder()) window()->setFirstResponder(nullptr);
  return true;
}

bool UIView::isFirstResponder() const {
  UIWindow* window = this->window();
  return window != nullptr && window->firstResponder().get() == this;
}

UIResponder* UIView::nextResponder() const {
  if (viewController_ != nullptr) return viewController_;
  return superview_;
}

// --- Coordinates ---

CGPoint UIView::toRoot(CGPoint point) const {
  // Stops at the root without applying the root's own frame, so results are in the root's bounds
  // space. Example: a view at frame origin (10,10) with bounds origin (0,0) maps (5,5) to (15,15).
  for (const UIView* view = this; view->superview_ != nullptr; view = view->superview_) {
    CGRect frame = view->frame(), bounds = view->bounds();
    point = {point.x - bounds.origin.x + frame.origin.x,
             point.y - bounds.origin.y + frame.origin.y};
  }
  return point;
}

CGPoint UIView::fromRoot(CGPoint point) const {
  if (superview_ == nullptr) return point;
  // Recurses up to the root first, then applies each level's intoSubview on the way down, the
  // inverse of toRoot.
  return intoSubview(*this, superview_->fromRoot(point));
}

CGPoint UIView::convert(CGPoint point, const UIView* to) const {
  CGPoint inRoot = toRoot(point);
  // Both sides meet in root coordinates; a null target leaves the point there.
  return to != nullptr ? to->fromRoot(inRoot) : inRoot;
}

CGPoint UIView::convertFrom(CGPoint point, const UIView* from) const {
  return fromRoot(from != nullptr ? from->toRoot(point) : point);
}

CGRect UIView::convert(CGRect rect, const UIView* to) const {
  // Only the origin is converted; the size is copied unchanged, since this conversion has no
  // scaling.
  return {convert(rect.origin, to), rect.size};
}

CGRect UIView::convertFrom(CGRect rect, const UIView* from) const {
  return {convertFrom(rect.origin, from), rect.size};
}

// --- Constraints ---

void UIView::addConstraint(std::shared_ptr<NSLayoutConstraint> constraint) {
  if (!constraint) return;
  // A constraint is installed on one view at a time; installing it here removes it from its
  // previous owner.
  if (auto owner = constraint->installedOn_.lock()) owner->removeConstraint(*constraint);
  constraint->installedOn_ = sharedView();
  constraints_.push_back(std::move(constraint));
  LayoutEngine::structureChanged();
  setNeedsLayout();
}

void UIView::addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) addConstraint(constraint);
}

void UIView::removeConstraint(const NSLayoutConstraint& constraint) {
  // Only the matching entry clears its owner, and only a real removal notifies LayoutEngine and
  // marks layout.
  std::erase_if(constraints_, [&](const auto& installed) {
    if (installed.get() != &constraint) return false;
    installed->installedOn_.reset();
    LayoutEngine::structureChanged();
    setNeedsLayout();
    return true;
  });
}

void UIView::removeConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    if (constraint) removeConstraint(*constraint);
  }
}

NSLayoutAnchor UIView::anchor(NSLayoutConstraint::Attribute attribute) {
  return {sharedView(), attribute};
}

using A = NSLayoutConstraint::Attribute;
NSLayoutAnchor UIView::leadingAnchor() { return anchor(A::leading); }
NSLayoutAnchor UIView::trailingAnchor() { return anchor(A::trailing); }
NSLayoutAnchor UIView::leftAnchor() { return anchor(A::left); }
NSLayoutAnchor UIView::rightAnchor() { return anchor(A::right); }
NSLayoutAnchor UIView::topAnchor() { return anchor(A::top); }
NSLayoutAnchor UIView::bottomAnchor() { return anchor(A::bottom); }
NSLayoutAnchor UIView::widthAnchor() { return anchor(A::width); }
NSLayoutAnchor UIView::heightAnchor() { return anchor(A::height); }
NSLayoutAnchor UIView::centerXAnchor() { return anchor(A::centerX); }
NSLayoutAnchor UIView::centerYAnchor() { return anchor(A::centerY); }

// --- Layout ---

void UIView::setNeedsLayout() {
  needsLayout_ = true;
  if (isOnScreen(window())) DisplayCycle::schedule();
}

void UIView::layoutIfNeeded() {
  // The outermost call of a pass also reads constants changed since the last one; calls inside it
  // (subviews, layoutSubviews laying out at once) solve again when a frame they read has moved.
  static int depth = 0;
  // depth is static, so it is shared by all views: only the outermost call of the whole pass
  // passes true.
  LayoutEngine::layOut(*this, depth == 0);
  ++depth;
  if (needsLayout_) {
    needsLayout_ = false;
    // A controller's root view lets its controller in around its own layout.
    if (viewController_ != nullptr) viewController_->viewWillLayoutSubviews();
    layoutSubviews();
    if (viewController_ != nullptr) viewController_->viewDidLayoutSubviews();
  }
  // Iterates over a copy because layoutSubviews may add or remove subviews.
  for (const auto& subview : std::vector(subviews_)) subview->layoutIfNeeded();
  --depth;
}

CGSize UIView::intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }

// Ignores the size it is given; unless overridden, sizeToFit keeps the current size.
CGSize UIView::sizeThatFits(CGSize) const { return bounds().size; }

void UIView::sizeToFit() { setFrame({frame().origin, sizeThatFits(bounds().size)}); }

CGSize UIView::fittingSize() const {
  CGSize size = intrinsicContentSize();
  // Example: intrinsic (-1,20) with frame 100×44 gives (100,20); a width constraint with constant
  // 80 then gives (80,20). Later constraints override earlier ones.
  if (size.width == noIntrinsicMetric) size.width = frame().size.width;
  if (size.height == noIntrinsicMetric) size.height = frame().size.height;
  for (const auto& constraint : constraints_) {
    if (auto constant = constraint->fixedConstant(*this, NSLayoutConstraint::Attribute::width)) {
      size.width = *constant;
    }
    if (auto constant = constraint->fixedConstant(*this, NSLayoutConstraint::Attribute::height)) {
      size.height = *constant;
    }
  }
  return size;
}

// --- Drawing ---

void UIView::setNeedsDisplay() {
  needsDisplay_ = true;
  if (isOnScreen(window())) DisplayCycle::schedule();
}

void UIView::displayIfNeeded() {
  if (!needsDisplay_) return;
  // Cleared before drawing, so a setNeedsDisplay made inside draw marks the view for another pass.
  needsDisplay_ = false;
  auto context = std::make_shared<CGContext>();
  {
    // The Scope makes the context current only while draw runs; the recording is handed to the
    // layer after the scope closes.
    CGContext::Scope scope(*context);
    draw(bounds());
  }
  layer_->setDrawing(std::move(context));
}

void UIView::draw(CGRect) {}

}  // namespace platform::ui
