/*
 * Keeps an edited field visible above its input view. A toolbar with a Done button goes into the
 * window just above the input view, and the field's enclosing scroll view gains bottom inset and
 * scrolls up. The single shared manager remembers the toolbar, the raised scroll view (weakly) and
 * its earlier inset, so hiding can undo both.
 */
#include "platform/ui/KeyboardAvoidanceManager.h"

#include <algorithm>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui {
namespace {

// Space kept between the edited field and the toolbar.
constexpr CGFloat fieldMargin = 10;

std::shared_ptr<UIView> makeToolbar(const std::string& doneText, std::weak_ptr<UIView> field,
                                    CGRect frame) {
  auto toolbar = std::make_shared<UIView>(frame);
  toolbar->setBackgroundColor(UIColor::withWhite(0.97));
  constexpr CGFloat doneWidth = 80;
  auto done = std::make_shared<UIButton>(
      UIButton::ButtonType::system,
      CGRect(frame.width() - doneWidth - 8, 0, doneWidth, frame.height()));
  // An empty text falls back to Done. The button holds the field weakly and does nothing once the
  // field is gone.
  done->setTitle(doneText.empty() ? "Done" : doneText);
  done->addAction(
      [field](UIControl&) {
        if (const auto edited = field.lock()) edited->resignFirstResponder();
      },
      UIControl::touchUpInside);
  toolbar->addSubview(done);
  return toolbar;
}

}  // namespace

KeyboardAvoidanceManager& KeyboardAvoidanceManager::shared() {
  static KeyboardAvoidanceManager manager;
  return manager;
}

void KeyboardAvoidanceManager::inputViewShown(UITextField& field, const UIView& inputView) {
  if (!enabled_ || field.window() == nullptr) return;
  UIWindow& window = *field.window();
  // Any earlier show is undone first, so repeated shows do not stack toolbars or insets.
  inputViewHidden(field);
  const CGRect input = inputView.frame();
  const CGRect bar{input.minX(), input.minY() - toolbarHeight, input.width(), toolbarHeight};
  toolbar_ = makeToolbar(doneText_, field.sharedView(), bar);
  window.addSubview(toolbar_);
  raise(field, bar.minY());
}

void KeyboardAvoidanceManager::inputViewHidden(UITextField& field) {
  (void)field;
  if (toolbar_) toolbar_->removeFromSuperview();
  toolbar_.reset();
  lower();
}

std::shared_ptr<UIView> KeyboardAvoidanceManager::toolbar() const {
  // Empty once the toolbar has left its window.
  return toolbar_ && toolbar_->window() != nullptr ? toolbar_ : nullptr;
}

// The field's scroll view gets room below its content for what covers its lower part and
// scrolls until the field shows above it.
void KeyboardAvoidanceManager::raise(UITextField& field, CGFloat obstructedTop) {
  const auto scroll = enclosingScrollView(field);
  if (!scroll) return;
  const CGRect visible = scroll->convert(scroll->bounds(), nullptr);
  const CGFloat covered = visible.maxY() - obstructedTop;
  if (covered <= 0) return;
  raised_ = scroll;
  insetBefore_ = scroll->contentInset();
  UIEdgeInsets inset = insetBefore_;
  inset.bottom += covered;
  scroll->setContentInset(inset);
  const CGRect place = field.convert(field.bounds(), nullptr);
  // For example, a visible range of 0 to 600 with an obstructed top of 400 gives 200 of inset. A
  // field at 450 to 480 gives below = 480 + 10 - 400 = 90, capped by -above = 450, so the view
  // scrolls 90 and the field ends 10 points above the toolbar. The cap stops the field's top from
  // passing the visible top.
  const CGFloat below = place.maxY() + fieldMargin - obstructedTop;
  const CGFloat above = visible.minY() - place.minY();
  const CGPoint offset = scroll->contentOffset();
  if (below > 0) scroll->setContentOffset({offset.x, offset.y + std::min(below, -above)});
  scroll->layoutIfNeeded();
}

void KeyboardAvoidanceManager::lower() {
  // The inset is restored only if the scroll view still exists.
  if (const auto scroll = raised_.lock()) scroll->setContentInset(insetBefore_);
  raised_.reset();
}

void KeyboardAvoidanceManager::resetForTesting() {
  if (toolbar_) toolbar_->removeFromSuperview();
  // The toolbar is removed and the inset restored before the state is cleared, so no toolbar or
  // inset is left behind.
  lower();
  *this = KeyboardAvoidanceManager();
}

}  // namespace platform::ui
