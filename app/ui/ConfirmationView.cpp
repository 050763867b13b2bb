/*
 * Assembles the confirmation pop-up from the shared card parts, a row of No and Yes buttons and a
 * close button, connecting outlets and tap actions when the owner is a ConfirmationView. The
 * constructor then localises the texts and scales the fonts. Taps run the three callbacks;
 * configure replaces texts afterwards.
 */
#include "app/ui/ConfirmationView.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/NibLoading.h"
#include "app/ui/PopupCard.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;

constexpr platform::ui::CGFloat kRowHeight = 50;

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder* owner) {
  auto parts = PopupCard::make(nib, owner, {"confirmation_icon", true, 16});
  const auto half = parts.width / 2;
  // The row starts at the card parts' bottom and spans their width; its height is also pinned by a
  // constraint at 50.
  auto row = nib.make<platform::ui::UIView>(CGRect(0, parts.bottom, parts.width, kRowHeight));
  row->heightAnchor().constraintEqualToConstant(kRowHeight)->setActive(true);
  // Each button is half the width less half a point, under a 1-point top line, with a 1-point
  // separator between them: on a 300-wide card No spans 0–149.5, the separator 149.5–150.5 and Yes
  // 150.5–300.
  auto no = makeRowButton(nib, CGRect(0, 1, half - 0.5, kRowHeight - 1), "NO");
  auto yes = makeRowButton(nib, CGRect(half + 0.5, 1, half - 0.5, kRowHeight - 1), "YES");
  row->addSubview(makeSeparator(nib, CGRect(0, 0, parts.width, 1)));
  row->addSubview(no);
  row->addSubview(makeSeparator(nib, CGRect(half - 0.5, 1, 1, kRowHeight - 1)));
  row->addSubview(yes);
  auto close = makeCloseButton(nib, parts.width);
  parts.addRowBelowMessage(row);
  parts.card->addSubview(close);
  // Outlets and actions are connected only for a ConfirmationView owner; any other owner gets the
  // views unconnected. The actions capture the owner's raw pointer.
  if (auto* self = dynamic_cast<ConfirmationView*>(owner)) {
    self->mainPopupView = parts.card;
    self->imageStatus = parts.image;
    self->labelConfirmationTitle = parts.title;
    self->labelConfirmationMessage = parts.message;
    self->confirmationButtonsView = row;
    self->buttonNo = no;
    self->buttonYes = yes;
    self->buttonClose = close;
    const auto tapped = platform::ui::UIControl::touchUpInside;
    no->addAction([self](platform::ui::UIControl&) { self->noButtonTapped(); }, tapped);
    yes->addAction([self](platform::ui::UIControl&) { self->yesButtonTapped(); }, tapped);
    close->addAction([self](platform::ui::UIControl&) { self->closeButtonTapped(); }, tapped);
  }
  // Only the content view is handed back as the file's top-level view.
  return {parts.content};
}

}  // namespace

ConfirmationView::ConfirmationView(platform::ui::CGRect frame) : UIView(frame) {
  // Must come first: every following line dereferences outlets that buildNib connects.
  loadNibContent(*this, "ConfirmationView", buildNib, bounds());
  auto& store = CoreDataManager::shared();
  mainPopupView->layer()->setCornerRadius(20);
  // Title and message both start with the same localised text until configure replaces them.
  const auto confirmation = store.localizedText("Confirmation", "Confirmation");
  labelConfirmationTitle->setText(confirmation);
  labelConfirmationMessage->setText(confirmation);
  buttonNo->setTitle(store.localizedText("No", "NO"));
  buttonYes->setTitle(store.localizedText("Yes", "YES"));
  scaleFonts();
}

void ConfirmationView::configure(const std::optional<std::string>& message,
                                 const std::optional<std::string>& title,
                                 const std::optional<std::string>& noTitle,
                                 const std::optional<std::string>& yesTitle) {
  if (message) labelConfirmationMessage->setText(*message);
  if (title) labelConfirmationTitle->setText(*title);
  setTitleWhenGiven(*buttonNo, noTitle);
  setTitleWhenGiven(*buttonYes, yesTitle);
}

void ConfirmationView::noButtonTapped() { runCopyOf(noButtonPressed); }

void ConfirmationView::yesButtonTapped() { runCopyOf(yesButtonPressed); }

void ConfirmationView::closeButtonTapped() { runCopyOf(closeButtonPressed); }

// Base sizes are 22 for the title and 16 for the message and both row buttons; the close button
// keeps its font.
void ConfirmationView::scaleFonts() {
  labelConfirmationTitle->setFont(Utils::scaled(labelConfirmationTitle->font(), 22));
  labelConfirmationMessage->setFont(Utils::scaled(labelConfirmationMessage->font(), 16));
  for (const auto& button : {buttonNo.get(), buttonYes.get()}) {
    button->titleLabel()->setFont(Utils::scaled(button->titleLabel()->font(), 16));
  }
}

}  // namespace tallowmere
