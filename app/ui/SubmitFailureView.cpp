/*
 * Builds the failure pop-up's views in code and connects them to a SubmitFailureView. The
 * constructor loads the content through buildNib, which fills the outlets and hooks both buttons
 * to the tap methods. It then blanks both labels, hides Close and scales the fonts, so configure
 * has to be called for any text to show. Button taps, and leaving the window, call the closure
 * fields through runCopyOf.
 */
#include "app/ui/SubmitFailureView.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/NibLoading.h"
#include "app/ui/PopupCard.h"
#include "app/ui/Utils.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder* owner) {
  auto parts = PopupCard::make(nib, owner, {"failure_icon", true, 16});
  parts.title->setText("Failed");
  parts.message->setText("Something went wrong.");
  auto retry = makePopupButton(nib, parts.width, parts.bottom, "Retry");
  auto close = makeCloseButton(nib, parts.width);
  parts.card->addSubview(close);
  parts.addButtonBelowMessage(retry);
  // Outlets and button actions are set only when the owner is a SubmitFailureView. Any other owner
  // gets the bare card, with its default texts and no actions.
  if (auto* self = dynamic_cast<SubmitFailureView*>(owner)) {
    self->mainPopupView = parts.card;
    self->imageStatus = parts.image;
    self->labelSubmitTitle = parts.title;
    self->labelSubmitMessage = parts.message;
    self->buttonRetry = retry;
    self->buttonClose = close;
    retry->addAction([self](platform::ui::UIControl&) { self->retryButtonTapped(); },
                     platform::ui::UIControl::touchUpInside);
    close->addAction([self](platform::ui::UIControl&) { self->closeButtonTapped(); },
                     platform::ui::UIControl::touchUpInside);
  }
  return {parts.content};
}

}  // namespace

SubmitFailureView::SubmitFailureView(platform::ui::CGRect frame) : UIView(frame) {
  loadNibContent(*this, "SubmitFailureView", buildNib, bounds());
  // The card's default texts ("Failed", "Something went wrong.") are cleared here, so a pop-up
  // shown without configure has empty labels.
  labelSubmitTitle->setText("");
  labelSubmitMessage->setText("");
  // Close is hidden once, at construction, and nothing in this file shows it again.
  buttonClose->setHidden(true);
  scaleFonts();
}

void SubmitFailureView::configure(const std::optional<std::string>& message,
                                  const std::optional<std::string>& title,
                                  const std::optional<std::string>& retryTitle) {
  // An absent message empties the label. An absent title leaves the label as it is, which is empty
  // right after construction.
  labelSubmitMessage->setText(message.value_or(""));
  if (title) labelSubmitTitle->setText(*title);
  buttonRetry->setTitle(retryTitle ? *retryTitle
                                   : CoreDataManager::shared().localizedText("OK", "Ok"));
}

void SubmitFailureView::retryButtonTapped() { runCopyOf(retryButtonPressed); }

void SubmitFailureView::closeButtonTapped() { runCopyOf(closeButtonPressed); }

void SubmitFailureView::didMoveToWindow() {
  // This runs both when the view joins a window and when it leaves one. Only the move to no window
  // calls leftWindow.
  if (window()) return;
  runCopyOf(leftWindow);
}

void SubmitFailureView::scaleFonts() {
  labelSubmitTitle->setFont(Utils::scaled(labelSubmitTitle->font(), 22));
  labelSubmitMessage->setFont(Utils::scaled(labelSubmitMessage->font(), 16));
  buttonRetry->titleLabel()->setFont(Utils::scaled(buttonRetry->titleLabel()->font(), 16));
}

}  // namespace tallowmere
