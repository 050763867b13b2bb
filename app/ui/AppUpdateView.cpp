/*
 * Builds an update or confirmation pop-up through a nib builder. The shared pop-up card supplies
 * the image, title and message; this code adds a line under the title and a button row of No, a
 * middle line and Yes, then hands the views and three adjustable constraints to the view's
 * outlets. configureLayout fills the texts and shrinks No and the middle line to zero width so Yes
 * spans the row. Unless a single button is asked for, a delayed task widens them back to half the
 * card. The two configure variants differ only in which lines stay visible.
 */
#include "app/ui/AppUpdateView.h"

#include "app/core/AppManager.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/NibLoading.h"
#include "app/ui/PopupCard.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;
using platform::ui::UIColor;

// The row's built height; configureLayout later sets it to kLaidOutRowHeight.
constexpr CGFloat kRowHeight = 50;
constexpr CGFloat kGap = PopupCard::kGap;
constexpr CGFloat kLaidOutRowHeight = 60;
constexpr double kSecondButtonDelay = 1;

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder* owner) {
  using layout::placed;
  using platform::ui::NSLayoutConstraint;
  auto parts = PopupCard::make(nib, owner, {"update_icon", true, 16});
  // Frames split the row at half the card's width: on a 270-point card, No is 134 wide, the middle
  // line sits at x 134, and Yes starts at 135 and is 135 wide.
  const auto half = parts.width / 2;
  // The line under the title stands apart from it and from the message, by the gap the card
  // keeps between its image and title.
  auto underTitle = placed(
      makeSeparator(nib, CGRect(parts.title->frame().minX(), parts.title->frame().maxY() + kGap,
                                parts.title->frame().width(), 1)));
  parts.card->addSubview(underTitle);
  // The card's own message-under-title constraint is removed so the message can hang below the new
  // line; keeping both would conflict.
  NSLayoutConstraint::deactivate({parts.messageTop});
  NSLayoutConstraint::activate(
      {underTitle->topAnchor().constraintEqualTo(parts.title->bottomAnchor(), kGap),
       underTitle->leadingAnchor().constraintEqualTo(parts.title->leadingAnchor()),
       underTitle->trailingAnchor().constraintEqualTo(parts.title->trailingAnchor()),
       underTitle->heightAnchor().constraintEqualToConstant(1),
       parts.message->topAnchor().constraintEqualTo(underTitle->bottomAnchor(), kGap)});

  // The row: a line above, then No, a line between and Yes; the widths of No and the line are
  // the constants the pop-up changes.
  auto row = nib.make<platform::ui::UIView>(CGRect(0, parts.bottom, parts.width, kRowHeight));
  auto aboveButtons = placed(makeSeparator(nib, CGRect(0, 0, parts.width, 1)));
  // The buttons start 1 point down, under the full-width line above them, and are 1 point shorter
  // than the row.
  auto no = placed(makeRowButton(nib, CGRect(0, 1, half - 1, kRowHeight - 1), "No"));
  auto between = placed(makeSeparator(nib, CGRect(half - 1, 1, 1, kRowHeight - 1)));
  auto yes = placed(makeRowButton(nib, CGRect(half, 1, half, kRowHeight - 1), "Yes"));
  row->addSubview(aboveButtons);
  row->addSubview(no);
  row->addSubview(between);
  row->addSubview(yes);
  parts.addRowBelowMessage(row);
  layout::pinSides(*aboveButtons, *row);
  // These three constraints are kept so configureLayout and showTwoButtons can change their
  // constants later.
  auto noWidth = no->widthAnchor().constraintEqualToConstant(half - 1);
  auto betweenWidth = between->widthAnchor().constraintEqualToConstant(1);
  auto rowHeight = row->heightAnchor().constraintEqualToConstant(kRowHeight);
  NSLayoutConstraint::activate({noWidth, betweenWidth, rowHeight});
  NSLayoutConstraint::activate({aboveButtons->topAnchor().constraintEqualTo(row->topAnchor()),
                                aboveButtons->heightAnchor().constraintEqualToConstant(1),
                                no->leadingAnchor().constraintEqualTo(row->leadingAnchor()),
                                between->leadingAnchor().constraintEqualTo(no->trailingAnchor()),
                                yes->leadingAnchor().constraintEqualTo(between->trailingAnchor()),
                                yes->trailingAnchor().constraintEqualTo(row->trailingAnchor())});
  // No, the middle line and Yes each fill the row from just under the top line down to the row's
  // bottom.
  for (const auto& view : std::vector<std::shared_ptr<platform::ui::UIView>>{no, between, yes}) {
    NSLayoutConstraint::activate({view->topAnchor().constraintEqualTo(aboveButtons->bottomAnchor()),
                                  view->bottomAnchor().constraintEqualTo(row->bottomAnchor())});
  }

  // Outlets and actions are wired only when the owner is an AppUpdateView; any other owner gets
  // the views unwired.
  if (auto* self = dynamic_cast<AppUpdateView*>(owner)) {
    self->mainPopupView = parts.card;
    self->imageStatus = parts.image;
    self->labelConfirmationTitle = parts.title;
    self->labelConfirmationMessage = parts.message;
    self->buttonYes = yes;
    self->buttonNo = no;
    self->SepratorViewThree = underTitle;
    self->SepratorViewTwo = between;
    self->sepratorView = aboveButtons;
    self->noButtonWidthLayoutConstraint = noWidth;
    self->separatorViewWidthLayoutConstraint = betweenWidth;
    self->buttonViewHeightLayoutConstraint = rowHeight;
    const auto tapped = platform::ui::UIControl::touchUpInside;
    yes->addAction([self](platform::ui::UIControl&) { self->yesButtonTapped(); }, tapped);
    no->addAction([self](platform::ui::UIControl&) { self->noButtonTapped(); }, tapped);
  }
  return {parts.content};
}

}  // namespace

AppUpdateView::AppUpdateView(platform::ui::CGRect frame) : UIView(frame) {
  // The outlets that the corner radius and the fonts use are set only inside this call, so it must
  // come first.
  loadNibContent(*this, "AppUpdateView", buildNib, this->frame());
  mainPopupView->layer()->setCornerRadius(20);
  scaleFonts();
}

void AppUpdateView::configureUpdateLayout(const std::optional<std::string>& message,
                                          const std::optional<std::string>& title,
                                          const std::optional<std::string>& noTitle,
                                          const std::optional<std::string>& yesTitle,
                                          bool singleButton) {
  configureLayout(message, title, noTitle, yesTitle, singleButton);
  // Unlike the mismatch style, all three lines stay visible in light grey.
  for (const auto& line : {SepratorViewThree.get(), SepratorViewTwo.get(), sepratorView.get()}) {
    line->setBackgroundColor(UIColor::lightGray());
  }
}

void AppUpdateView::configureMismatchLayout(const std::optional<std::string>& message,
                                            const std::optional<std::string>& title,
                                            const std::optional<std::string>& noTitle,
                                            const std::optional<std::string>& yesTitle,
                                            bool singleButton) {
  configureLayout(message, title, noTitle, yesTitle, singleButton);
  // Only the line above the buttons stays visible; the title's line and the middle line are made
  // clear.
  SepratorViewTwo->setBackgroundColor(UIColor::clear());
  SepratorViewThree->setBackgroundColor(UIColor::clear());
  sepratorView->setBackgroundColor(UIColor::lightGray());
}

void AppUpdateView::configureLayout(const std::optional<std::string>& message,
                                    const std::optional<std::string>& title,
                                    const std::optional<std::string>& noTitle,
                                    const std::optional<std::string>& yesTitle, bool singleButton) {
  // A missing title or message clears its label.
  labelConfirmationTitle->setText(title.value_or(""));
  labelConfirmationMessage->setText(message.value_or(""));
  setTitleWhenGiven(*buttonNo, noTitle);
  setTitleWhenGiven(*buttonYes, yesTitle);
  for (const auto& button : {buttonNo.get(), buttonYes.get()}) {
    // Button titles wrap to at most two lines and end in an ellipsis beyond that.
    button->titleLabel()->setNumberOfLines(2);
    button->titleLabel()->setLineBreakMode(platform::ui::NSLineBreakMode::byTruncatingTail);
  }
  // Both widths go to 0 so that Yes, pinned between the middle line and the row's trailing edge,
  // fills the whole row; a single-button pop-up stays this way.
  separatorViewWidthLayoutConstraint->setConstant(0);
  noButtonWidthLayoutConstraint->setConstant(0);
  buttonViewHeightLayoutConstraint->setConstant(kLaidOutRowHeight);
  setNeedsLayout();
  if (!singleButton) {
    // Held weakly, so a pop-up released within the delay is neither kept alive nor reshaped.
    std::weak_ptr<UIView> weakSelf = sharedView();
    AppManager::shared().runOnMainAfterDelay(
        [weakSelf] {
          if (auto self = std::static_pointer_cast<AppUpdateView>(weakSelf.lock())) {
            self->showTwoButtons();
          }
        },
        kSecondButtonDelay);
  }
}

void AppUpdateView::showTwoButtons() {
  noButtonWidthLayoutConstraint->setConstant(mainPopupView->frame().width() / 2 - 1);
  separatorViewWidthLayoutConstraint->setConstant(1);
  setNeedsLayout();
}

// Both taps pass the view's stored handler to runCopyOf.
void AppUpdateView::yesButtonTapped() { runCopyOf(yesButtonPressed); }

void AppUpdateView::noButtonTapped() { runCopyOf(noButtonPressed); }

void AppUpdateView::scaleFonts() {
  // The title is scaled from a base size of 22; the message and both button titles from 16.
  labelConfirmationTitle->setFont(Utils::scaled(labelConfirmationTitle->font(), 22));
  labelConfirmationMessage->setFont(Utils::scaled(labelConfirmationMessage->font(), 16));
  for (const auto& button : {buttonNo.get(), buttonYes.get()}) {
    button->titleLabel()->setFont(Utils::scaled(button->titleLabel()->font(), 16));
  }
}

}  // namespace tallowmere
