/*
 * Swaps a button's title for a centred spinner and back again. showLoading keeps the title text,
 * blanks it, makes the spinner once (coloured with the current title colour) and centres it.
 * hideLoading restores the text and stops the spinner on a later main-queue turn. isLoading reads
 * only whether the spinner is turning, which is what lets a second showLoading leave the kept
 * title alone.
 */
#include "app/ui/LoadingUIButton.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

LoadingUIButton::LoadingUIButton(ui::CGRect frame) : UIButton(ButtonType::custom, frame) {}

bool LoadingUIButton::isLoading() const {
  return activityIndicator_ && activityIndicator_->isAnimating();
}

void LoadingUIButton::showLoading() {
  // Already loading: the title shown is the empty one, and the one to bring back is kept.
  if (isLoading()) return;
  // A button without a title label keeps nullopt, and hideLoading later sets that back as the
  // title.
  originalButtonText_ = titleLabel() ? titleLabel()->text() : std::nullopt;
  setTitle("", normal);
  if (!activityIndicator_) {
    activityIndicator_ = std::make_shared<ui::UIActivityIndicatorView>();
    activityIndicator_->setHidesWhenStopped(true);
    activityIndicator_->setColor(currentTitleColor());
  }
  activityIndicator_->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(activityIndicator_);
  centerActivityIndicator();
  activityIndicator_->startAnimating();
}

void LoadingUIButton::centerActivityIndicator() {
  ui::NSLayoutConstraint::activate(
      {activityIndicator_->centerXAnchor().constraintEqualTo(centerXAnchor()),
       activityIndicator_->centerYAnchor().constraintEqualTo(centerYAnchor())});
  // Placed at once as well, so it shows where the rules put it.
  const auto size = activityIndicator_->intrinsicContentSize();
  const auto area = bounds();
  // For example, bounds of 200 × 44 and a 20 × 20 spinner give the frame (90, 12, 20, 20).
  activityIndicator_->setFrame(ui::CGRect(area.size.width / 2 - size.width / 2,
                                          area.size.height / 2 - size.height / 2, size.width,
                                          size.height));
}

void LoadingUIButton::hideLoading() {
  // shared_from_this requires the button to be owned by a shared_ptr. The weak copy lets a button
  // that is freed before the queued turn be skipped.
  std::weak_ptr<LoadingUIButton> weak =
      std::static_pointer_cast<LoadingUIButton>(shared_from_this());
  platform::dispatch::mainQueue().async([weak] {
    const auto button = weak.lock();
    if (!button || !button->activityIndicator_) return;
    button->setTitle(button->originalButtonText_, normal);
    button->activityIndicator_->stopAnimating();
  });
}

}  // namespace tallowmere
