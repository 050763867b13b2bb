/*
 * Backs the rounded search bar: a text field with a close icon on its right that shows only while
 * the field holds more than whitespace. awakeFromNib wires the field's change events, makes the
 * view the field's delegate and adds the icon's tap. make builds the field and icon in code with
 * their constraints and connects them as outlets. The change event, the should-change callback and
 * showText each work out the icon's visibility from the text. close empties the field and tells
 * the weakly held delegate.
 */
#include "app/ui/SearchView.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;

constexpr CGFloat kIconSide = 20;
constexpr CGFloat kInset = 12;

// Whether nothing but blanks and line breaks is left once trimmed.
bool isBlank(std::string_view text) {
  // Walks the UTF-8 text one code point at a time. A malformed sequence makes U8_NEXT yield a
  // negative value, which counts as not blank, and empty text counts as blank.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0 || !u_isUWhiteSpace(c)) return false;
  }
  return true;
}

}  // namespace

std::string searchTextAfterChange(std::string_view current, std::string_view replacement) {
  // Typing "b" after "a" gives "ab"; a deletion from "abc" gives "ab" whatever was selected,
  // counting characters, not bytes.
  if (!replacement.empty()) return std::string(current) + std::string(replacement);
  const auto count = platform::ui::utf8::characterCount(current);
  // An empty field with nothing typed stays empty.
  return std::string(platform::ui::utf8::slice(current, 0, count == 0 ? 0 : count - 1));
}

void SearchView::awakeFromNib() {
  UIView::awakeFromNib();
  layer()->setCornerRadius(20);
  const std::weak_ptr<void> weakSelf = weak_from_this();
  auto field = textField.get();
  auto icon = closeIconView.get();
  if (!field || !icon) return;
  field->addTarget(
      weakSelf,
      [this](platform::ui::UIControl& control) {
        textFieldDidChange(static_cast<platform::ui::UITextField&>(control));
      },
      platform::ui::UIControl::editingChanged);
  // With this view as delegate, textFieldShouldChangeCharacters below runs before each edit.
  field->setDelegate(std::static_pointer_cast<SearchView>(sharedView()));
  icon->setHidden(true);
  addTapGesture(*icon, weakSelf,
                [this](platform::ui::UIGestureRecognizer& tap) { close(tap.view().get()); });
  // Keeps the field's typeface and scales it from a 16-point base.
  if (const auto& font = field->font()) field->setFont(Utils::scaled(*font, 16));
}

void SearchView::textFieldDidChange(platform::ui::UITextField& field) {
  closeIconView->setHidden(isBlank(field.text().value_or("")));
}

bool SearchView::textFieldShouldChangeCharacters(platform::ui::UITextField& field,
                                                 platform::ui::NSRange,
                                                 const std::string& replacement) {
  // The field's text has not changed yet here, so the icon is judged on the predicted text.
  closeIconView->setHidden(isBlank(searchTextAfterChange(field.text().value_or(""), replacement)));
  return true;
}

void SearchView::close(platform::ui::UIView* tapped) {
  if (tapped) tapped->setHidden(true);
  auto field = textField.get();
  if (!field) return;
  field->setText("");
  // The delegate is told only if it still exists.
  if (auto listener = delegate.lock()) listener->didClearSearch(*field);
}

void SearchView::showText(const std::string& text) {
  if (const auto field = textField.get()) field->setText(text);
  if (const auto icon = closeIconView.get()) icon->setHidden(isBlank(text));
}

std::shared_ptr<SearchView> SearchView::make(platform::ui::NibBuilder& nib, CGRect frame) {
  using platform::ui::NSLayoutConstraint;
  auto view = nib.make<SearchView>(frame);
  view->setBackgroundColor(platform::ui::UIColor::white());
  // The field takes the width the clear icon leaves, however wide the bar is.
  auto field = layout::placed(nib.make<platform::ui::UITextField>(
      CGRect(kInset, 0, frame.width() - 3 * kInset - kIconSide, frame.height())));
  field->setFont(Utils::font(helveticaFontName, 16));
  // For a 300-point-wide bar the icon starts at x = 268, centred vertically, and the field is 244
  // wide from x = 12, leaving a 12-point gap between them.
  auto icon = layout::placed(nib.make<platform::ui::UIImageView>(CGRect(
      frame.width() - kInset - kIconSide, (frame.height() - kIconSide) / 2, kIconSide, kIconSide)));
  icon->setImage(platform::ui::UIImage::named("close_icon"));
  view->addSubview(field);
  view->addSubview(icon);
  layout::pinSize(*icon, {kIconSide, kIconSide});
  NSLayoutConstraint::activate(
      {field->leadingAnchor().constraintEqualTo(view->leadingAnchor(), kInset),
       field->trailingAnchor().constraintEqualTo(icon->leadingAnchor(), -kInset),
       field->topAnchor().constraintEqualTo(view->topAnchor()),
       field->bottomAnchor().constraintEqualTo(view->bottomAnchor()),
       icon->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -kInset),
       icon->centerYAnchor().constraintEqualTo(view->centerYAnchor())});
  view->textField = field;
  view->closeIconView = icon;
  return view;
}

}  // namespace tallowmere
