/*
 * Builds the success pop-up in code the same way as the failure one, but with a single OK button
 * and a stored height constraint. buildNib fills the outlets and hooks OK to okButtonTapped, which
 * runs okButtonPressed through runCopyOf. The constructor only scales the fonts, so the "Success"
 * and "Submitted successfully." texts stay until a presenter replaces them.
 */
#include "app/ui/SubmitSuccessView.h"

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
  auto parts = PopupCard::make(nib, owner, {"success_icon", true, 16});
  parts.title->setText("Success");
  parts.message->setText("Submitted successfully.");
  auto ok = makePopupButton(nib, parts.width, parts.bottom, "Ok");
  parts.addButtonBelowMessage(ok);
  // The card's height follows its text; the nib's fixed height stays off.
  auto height = parts.card->heightAnchor().constraintEqualToConstant(parts.card->frame().height());
  if (auto* self = dynamic_cast<SubmitSuccessView*>(owner)) {
    self->mainPopupView = parts.card;
    self->imageStatus = parts.image;
    self->labelSubmitTitle = parts.title;
    self->labelSubmitMessage = parts.message;
    self->buttonOk = ok;
    self->viewHeightLayoutConstraint = height;
    ok->addAction([self](platform::ui::UIControl&) { self->okButtonTapped(); },
                  platform::ui::UIControl::touchUpInside);
  }
  return {parts.content};
}

}  // namespace

SubmitSuccessView::SubmitSuccessView(platform::ui::CGRect frame) : UIView(frame) {
  loadNibContent(*this, "SubmitSuccessView", buildNib, bounds());
  // The bases 22, 16 and 16 go through Utils::scaled. On a phone 414 points wide the title becomes
  // 414 × 22 ÷ 375 ≈ 24.3.
  scaleFonts();
}

void SubmitSuccessView::okButtonTapped() { runCopyOf(okButtonPressed); }

void SubmitSuccessView::scaleFonts() {
  labelSubmitTitle->setFont(Utils::scaled(labelSubmitTitle->font(), 22));
  labelSubmitMessage->setFont(Utils::scaled(labelSubmitMessage->font(), 16));
  buttonOk->titleLabel()->setFont(Utils::scaled(buttonOk->titleLabel()->font(), 16));
}

}  // namespace tallowmere
