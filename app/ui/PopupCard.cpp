/*
 * Builds the shared pop-up card from views made by a nib builder, placing each view with both a
 * frame and layout constraints. make stacks the image, the optional title and the message from the
 * top down. It returns the parts along with the fixed-height constraints it created. A caller then
 * either closes the card at a fixed height, or attaches a button or row below the message, which
 * frees the title and message to take their wrapped text height. The free helpers make the buttons
 * and the separator that the pop-up files share.
 */
#include "app/ui/PopupCard.h"

#include <algorithm>

#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;
using platform::ui::UIColor;

// Sizes are in points. The frames set from them are a first placement before the constraints take
// over, and kGap comes from PopupCard so the header and this file agree.
constexpr CGFloat kMaxCardWidth = 335;
constexpr CGFloat kScreenMargin = 20;
constexpr CGFloat kInset = 20;
constexpr CGFloat kImageSide = 50;
constexpr CGFloat kTitleHeight = 30;
constexpr CGFloat kMessageHeight = 80;
constexpr CGFloat kGap = PopupCard::kGap;
constexpr CGFloat kButtonWidth = 140;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kCloseSide = 30;
constexpr UIColor kTitleColor{0.2, 0.2, 0.2, 1};
using Attribute = platform::ui::NSLayoutConstraint::Attribute;
using Relation = platform::ui::NSLayoutConstraint::Relation;

// A centred, dark, multi-line label; zero lines lets the text wrap as far as its height allows.
std::shared_ptr<platform::ui::UILabel> makeLabel(platform::ui::NibBuilder& nib, CGRect frame,
                                                 const char* face, CGFloat size) {
  auto label = nib.make<platform::ui::UILabel>(frame);
  label->setFont(Utils::font(face, size));
  label->setTextColor(kTitleColor);
  label->setTextAlignment(platform::ui::NSTextAlignment::center);
  label->setNumberOfLines(0);
  return label;
}

// Top of a card of `height` centred on the screen, clamped at 0. On a 667 screen a 300 card sits
// at 183.5, and a 700 card sits at 0 rather than -16.5.
CGFloat cardTop(CGFloat screenHeight, CGFloat height) {
  return std::max<CGFloat>(0, (screenHeight - height) / 2);
}

}  // namespace

PopupCard PopupCard::make(platform::ui::NibBuilder& nib, const platform::ui::UIResponder* owner,
                          const Look& look) {
  using layout::placed;
  using platform::ui::NSLayoutConstraint;
  // An owner that is not a view, or no owner at all, falls back to a 375 by 667 screen.
  const auto* ownerView = dynamic_cast<const platform::ui::UIView*>(owner);
  const auto screen = ownerView ? ownerView->bounds().size : platform::ui::CGSize{375, 667};

  PopupCard parts;
  // On a 375 screen the card is min(335, 375 - 40) = 335 wide; on a 320 screen it is 280.
  parts.width = std::min(kMaxCardWidth, screen.width - 2 * kScreenMargin);
  parts.content = nib.make<platform::ui::UIView>(CGRect(0, 0, screen.width, screen.height));
  // The frame starts at zero height; the card's height comes from its constraints or from close.
  parts.card = placed(
      nib.make<platform::ui::UIView>(CGRect((screen.width - parts.width) / 2, 0, parts.width, 0)));
  parts.card->setBackgroundColor(UIColor::white());
  parts.card->layer()->setCornerRadius(10);
  parts.card->setClipsToBounds(true);
  parts.content->addSubview(parts.card);
  // At most the card width, a margin inside the screen, centred; never above the screen's top.
  auto wideAsAllowed = parts.card->widthAnchor().constraintEqualToConstant(kMaxCardWidth);
  wideAsAllowed->setPriority(platform::ui::layoutPriority::defaultHigh);
  auto centred = parts.card->centerYAnchor().constraintEqualTo(parts.content->centerYAnchor());
  centred->setPriority(platform::ui::layoutPriority::defaultHigh);
  // The required at-most-335 bound and leading margin beat the high-priority 335 width, so a
  // narrow screen shrinks the card. The required top bound beats the high-priority centring, so a
  // tall card stops at the screen's top.
  NSLayoutConstraint::activate(
      {wideAsAllowed, centred,
       layout::sizeBound(*parts.card, Attribute::width, Relation::lessThanOrEqual, kMaxCardWidth),
       parts.card->leadingAnchor().constraintGreaterThanOrEqualTo(parts.content->leadingAnchor(),
                                                                  kScreenMargin),
       parts.card->centerXAnchor().constraintEqualTo(parts.content->centerXAnchor()),
       parts.card->topAnchor().constraintGreaterThanOrEqualTo(parts.content->topAnchor())});

  parts.image = placed(nib.make<platform::ui::UIImageView>(
      CGRect((parts.width - kImageSide) / 2, kInset, kImageSide, kImageSide)));
  parts.image->setImage(platform::ui::UIImage::named(look.imageName));
  parts.image->setContentMode(platform::ui::UIView::ContentMode::scaleAspectFit);
  parts.card->addSubview(parts.image);
  layout::pinSize(*parts.image, {kImageSide, kImageSide});
  NSLayoutConstraint::activate(
      {parts.image->topAnchor().constraintEqualTo(parts.card->topAnchor(), kInset),
       parts.image->centerXAnchor().constraintEqualTo(parts.card->centerXAnchor())});

  // The frame y runs alongside the constraints: 20 + 50 + 10 = 80 for the first text view.
  CGFloat y = kInset + kImageSide + kGap;
  const CGFloat textWidth = parts.width - 2 * kInset;
  std::shared_ptr<platform::ui::UIView> above = parts.image;
  CGFloat gap = kGap;
  if (look.withTitle) {
    parts.title = placed(
        makeLabel(nib, CGRect(kInset, y, textWidth, kTitleHeight), helveticaBoldFontName, 22));
    parts.card->addSubview(parts.title);
    layout::pinSides(*parts.title, *parts.card, kInset);
    // The at-least-30 bound stays active after closeBelow drops the fixed height, so a short title
    // keeps 30 points and a long one grows.
    NSLayoutConstraint::activate(
        {parts.title->topAnchor().constraintEqualTo(above->bottomAnchor(), gap),
         layout::sizeBound(*parts.title, Attribute::height, Relation::greaterThanOrEqual,
                           kTitleHeight)});
    parts.titleHeight = parts.title->heightAnchor().constraintEqualToConstant(kTitleHeight);
    parts.titleHeight->setActive(true);
    // With a title, the message frame moves to 80 + 30 + 5 = 115, and only half the gap separates
    // the title from the message.
    y += kTitleHeight + kGap / 2;
    above = parts.title;
    gap = kGap / 2;
  }
  parts.message = placed(makeLabel(nib, CGRect(kInset, y, textWidth, kMessageHeight),
                                   helveticaFontName, look.messageSize));
  parts.card->addSubview(parts.message);
  layout::pinSides(*parts.message, *parts.card, kInset);
  // The message has only this fixed height; once it is dropped, the message is as tall as its
  // wrapped text.
  parts.messageHeight = parts.message->heightAnchor().constraintEqualToConstant(kMessageHeight);
  parts.messageTop = parts.message->topAnchor().constraintEqualTo(above->bottomAnchor(), gap);
  NSLayoutConstraint::activate({parts.messageTop, parts.messageHeight});
  // Frame bottom below the message: 115 + 80 + 10 = 205 with a title, or 80 + 80 + 10 = 170
  // without.
  parts.bottom = y + kMessageHeight + kGap;
  return parts;
}

void PopupCard::close(CGFloat height) const {
  // The frame serves the current layout, and the new height constraint makes later layout passes
  // keep the same height. The fixed title and message heights stay active.
  auto frame = card->frame();
  frame.size.height = height;
  card->setFrame(frame);
  card->heightAnchor().constraintEqualToConstant(height)->setActive(true);
}

void PopupCard::centre(platform::ui::UIView& card, platform::ui::CGSize screen) {
  auto frame = card.frame();
  // Keeps the card's size and moves only its origin, using cardTop for the vertical position.
  frame.origin = {(screen.width - frame.size.width) / 2, cardTop(screen.height, frame.size.height)};
  card.setFrame(frame);
}

void PopupCard::closeBelow(platform::ui::UIView& view, CGFloat gap) const {
  // Dropping both fixed heights lets the wrapped text set the card's height, while the bottom
  // anchor ends the card `gap` past the view's bottom.
  platform::ui::NSLayoutConstraint::deactivate({messageHeight, titleHeight});
  card->bottomAnchor().constraintEqualTo(view.bottomAnchor(), gap)->setActive(true);
}

void PopupCard::addButtonBelowMessage(const std::shared_ptr<platform::ui::UIView>& button) const {
  using platform::ui::NSLayoutConstraint;
  layout::placed(button);
  card->addSubview(button);
  // At least the design's width, wider for a longer title, never past the card's insets.
  if (auto* titled = dynamic_cast<platform::ui::UIButton*>(button.get())) {
    // A view that is not a UIButton gets no content insets but still takes the same constraints.
    titled->setContentEdgeInsets({0, kInset, 0, kInset});
  }
  // Together with the centring, the leading bound keeps both edges at least 20 inside the card.
  NSLayoutConstraint::activate(
      {button->topAnchor().constraintEqualTo(message->bottomAnchor(), kGap),
       button->centerXAnchor().constraintEqualTo(card->centerXAnchor()),
       button->heightAnchor().constraintEqualToConstant(kButtonHeight),
       layout::sizeBound(*button, Attribute::width, Relation::greaterThanOrEqual, kButtonWidth),
       button->leadingAnchor().constraintGreaterThanOrEqualTo(card->leadingAnchor(), kInset)});
  // The card ends 20 below the button.
  closeBelow(*button, kInset);
}

void PopupCard::addRowBelowMessage(const std::shared_ptr<platform::ui::UIView>& row) const {
  layout::placed(row);
  card->addSubview(row);
  layout::pinSides(*row, *card);
  row->topAnchor().constraintEqualTo(message->bottomAnchor(), kGap)->setActive(true);
  // With a gap of 0, the row's bottom is the card's bottom.
  closeBelow(*row, 0);
}

std::shared_ptr<BorderedButton> makePopupButton(platform::ui::NibBuilder& nib, CGFloat cardWidth,
                                                CGFloat y, const std::string& title) {
  // The frame x centres the 140-point button: on a 335 card it is (335 - 140) / 2 = 97.5.
  auto button = nib.make<BorderedButton>(
      platform::ui::UIButton::ButtonType::custom,
      CGRect((cardWidth - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight));
  button->setTitle(title);
  button->setTitleColor(UIColor::white());
  button->setBackgroundColor(palette::themeBlue);
  // A radius of half the 44-point height rounds the ends fully; the border matches the fill.
  button->setCornerRadius(kButtonHeight / 2);
  button->setBorderWidth(1);
  button->setBorderColor(palette::themeBlue);
  button->titleLabel()->setFont(Utils::font(helveticaBoldFontName, 16));
  return button;
}

std::shared_ptr<platform::ui::UIButton> makeRowButton(platform::ui::NibBuilder& nib, CGRect frame,
                                                      const std::string& title) {
  auto button = nib.make<platform::ui::UIButton>(platform::ui::UIButton::ButtonType::custom, frame);
  button->setTitle(title);
  button->setTitleColor(palette::themeBlue);
  button->titleLabel()->setFont(Utils::font(helveticaBoldFontName, 16));
  return button;
}

std::shared_ptr<platform::ui::UIButton> makeCloseButton(platform::ui::NibBuilder& nib,
                                                        CGFloat cardWidth) {
  // Top right, 10 from the top and right edges: on a 335 card, x = 335 - 30 - 10 = 295.
  auto button = nib.make<platform::ui::UIButton>(
      platform::ui::UIButton::ButtonType::custom,
      CGRect(cardWidth - kCloseSide - kGap, kGap, kCloseSide, kCloseSide));
  button->setImage(platform::ui::UIImage::named("close_icon"));
  return button;
}

void setTitleWhenGiven(platform::ui::UIButton& button, const std::optional<std::string>& title) {
  // An absent or empty title leaves the button's existing title.
  if (title && !title->empty()) button.setTitle(*title);
}

std::shared_ptr<platform::ui::UIView> makeSeparator(platform::ui::NibBuilder& nib, CGRect frame) {
  auto line = nib.make<platform::ui::UIView>(frame);
  line->setBackgroundColor(UIColor::lightGray());
  return line;
}

}  // namespace tallowmere
