#include "app/ui/PopupCard.h"

#include <algorithm>

#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;
using platform::ui::UIColor;

constexpr CGFloat kMaxCardWidth = 335;
constexpr CGFloat kScreenMargin = 20;
constexpr CGFloat kInset = 20;
constexpr CGFloat kImageSide = 50;
constexpr CGFloat kTitleHeight = 30;
constexpr CGFloat kMessageHeight = 80;
constexpr CGFloat kGap = 10;
constexpr CGFloat kButtonWidth = 140;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kCloseSide = 30;
constexpr UIColor kTitleColor{0.2, 0.2, 0.2, 1};

std::shared_ptr<platform::ui::UILabel> makeLabel(platform::ui::NibBuilder& nib, CGRect frame,
                                                 const char* face, CGFloat size) {
  auto label = nib.make<platform::ui::UILabel>(frame);
  label->setFont(Utils::font(face, size));
  label->setTextColor(kTitleColor);
  label->setTextAlignment(platform::ui::NSTextAlignment::center);
  label->setNumberOfLines(0);
  return label;
}

CGFloat cardTop(CGFloat screenHeight, CGFloat height) {
  return std::max<CGFloat>(0, (screenHeight - height) / 2);
}

}  // namespace

PopupCard PopupCard::make(platform::ui::NibBuilder& nib, const platform::ui::UIResponder* owner,
                          const Look& look) {
  const auto* ownerView = dynamic_cast<const platform::ui::UIView*>(owner);
  const auto screen = ownerView ? ownerView->bounds().size : platform::ui::CGSize{375, 667};

  PopupCard parts;
  parts.width = std::min(kMaxCardWidth, screen.width - 2 * kScreenMargin);
  parts.content = nib.make<platform::ui::UIView>(CGRect(0, 0, screen.width, screen.height));
  parts.card =
      nib.make<platform::ui::UIView>(CGRect((screen.width - parts.width) / 2, 0, parts.width, 0));
  parts.card->setBackgroundColor(UIColor::white());
  parts.card->layer()->setCornerRadius(10);
  parts.card->setClipsToBounds(true);
  parts.content->addSubview(parts.card);

  parts.image = nib.make<platform::ui::UIImageView>(
      CGRect((parts.width - kImageSide) / 2, kInset, kImageSide, kImageSide));
  parts.image->setImage(platform::ui::UIImage::named(look.imageName));
  parts.image->setContentMode(platform::ui::UIView::ContentMode::scaleAspectFit);
  parts.card->addSubview(parts.image);

  CGFloat y = kInset + kImageSide + kGap;
  const CGFloat textWidth = parts.width - 2 * kInset;
  if (look.withTitle) {
    parts.title =
        makeLabel(nib, CGRect(kInset, y, textWidth, kTitleHeight), helveticaBoldFontName, 22);
    parts.card->addSubview(parts.title);
    y += kTitleHeight + kGap / 2;
  }
  parts.message = makeLabel(nib, CGRect(kInset, y, textWidth, kMessageHeight), helveticaFontName,
                            look.messageSize);
  parts.card->addSubview(parts.message);
  parts.bottom = y + kMessageHeight + kGap;
  return parts;
}

void PopupCard::close(CGFloat height) const {
  auto frame = card->frame();
  frame.size.height = height;
  card->setFrame(frame);
  centre(*card, content->bounds().size);
}

void PopupCard::centre(platform::ui::UIView& card, platform::ui::CGSize screen) {
  auto frame = card.frame();
  frame.origin = {(screen.width - frame.size.width) / 2, cardTop(screen.height, frame.size.height)};
  card.setFrame(frame);
}

std::shared_ptr<BorderedButton> makePopupButton(platform::ui::NibBuilder& nib, CGFloat cardWidth,
                                                CGFloat y, const std::string& title) {
  auto button = nib.make<BorderedButton>(
      platform::ui::UIButton::ButtonType::custom,
      CGRect((cardWidth - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight));
  button->setTitle(title);
  button->setTitleColor(UIColor::white());
  button->setBackgroundColor(palette::themeBlue);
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
  auto button = nib.make<platform::ui::UIButton>(
      platform::ui::UIButton::ButtonType::custom,
      CGRect(cardWidth - kCloseSide - kGap, kGap, kCloseSide, kCloseSide));
  button->setImage(platform::ui::UIImage::named("close_icon"));
  return button;
}

void setTitleWhenGiven(platform::ui::UIButton& button, const std::optional<std::string>& title) {
  if (title && !title->empty()) button.setTitle(*title);
}

std::shared_ptr<platform::ui::UIView> makeSeparator(platform::ui::NibBuilder& nib, CGRect frame) {
  auto line = nib.make<platform::ui::UIView>(frame);
  line->setBackgroundColor(UIColor::lightGray());
  return line;
}

}  // namespace tallowmere
