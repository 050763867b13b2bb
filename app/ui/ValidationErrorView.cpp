/*
 * Builds the validation pop-up in code and connects it to a ValidationErrorView. buildNib makes a
 * card with the error icon and an OK button, fills the outlets, and hooks the button to
 * okButtonTapped, which runs okButtonPressed through runCopyOf. Both configure forms set the
 * message label and then set the button title in the same way. Fonts are scaled once, at
 * construction.
 */
#include "app/ui/ValidationErrorView.h"

#include "app/ui/BorderedButton.h"
#include "app/ui/NibLoading.h"
#include "app/ui/PopupCard.h"
#include "app/ui/PopupTexts.h"
#include "app/ui/Utils.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder* owner) {
  // Unlike the other pop-ups, this card sets no title text and keeps no title outlet; only the
  // message label is exposed.
  auto parts = PopupCard::make(nib, owner, {"error_icon", false, 18});
  auto ok = makePopupButton(nib, parts.width, parts.bottom, "Ok");
  parts.addButtonBelowMessage(ok);
  // Outlets and the OK action are set only when the owner is a ValidationErrorView.
  if (auto* self = dynamic_cast<ValidationErrorView*>(owner)) {
    self->mainPopupView = parts.card;
    self->imageStatus = parts.image;
    self->labelValidationMessage = parts.message;
    self->buttonOk = ok;
    ok->addAction([self](platform::ui::UIControl&) { self->okButtonTapped(); },
                  platform::ui::UIControl::touchUpInside);
  }
  return {parts.content};
}

}  // namespace

ValidationErrorView::ValidationErrorView(platform::ui::CGRect frame) : UIView(frame) {
  loadNibContent(*this, "ValidationErrorView", buildNib, bounds());
  scaleFonts();
}

void ValidationErrorView::configure(const std::optional<std::string>& message,
                                    const std::optional<std::string>& buttonTitle) {
  labelValidationMessage->setText(message.value_or(""));
  setButtonTitle(buttonTitle);
}

void ValidationErrorView::configureAttributed(const platform::ui::NSAttributedString& message,
                                              const std::optional<std::string>& buttonTitle) {
  labelValidationMessage->setAttributedText(message);
  setButtonTitle(buttonTitle);
}

void ValidationErrorView::setButtonTitle(const std::optional<std::string>& title) {
  // An absent title takes capitalizedOkTitle(), not a localized key lookup as in the failure
  // pop-up.
  buttonOk->setTitle(title ? *title : capitalizedOkTitle());
}

void ValidationErrorView::okButtonTapped() { runCopyOf(okButtonPressed); }

void ValidationErrorView::scaleFonts() {
  // The message uses base 18 and the button base 16. On a 375-point phone these stay 18 and 16.
  labelValidationMessage->setFont(Utils::scaled(labelValidationMessage->font(), 18));
  buttonOk->titleLabel()->setFont(Utils::scaled(buttonOk->titleLabel()->font(), 16));
}

}  // namespace tallowmere
