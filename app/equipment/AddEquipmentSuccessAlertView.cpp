/*
 * Builds and lays out the "Equipment Added" pop-up card. buildNib makes the headline, the five
 * caption and value pairs listed in kRows, the question and the No / Yes buttons, and stores each
 * in the view's outlets. The constructor loads that content, rounds the card, titles the buttons,
 * scales the fonts and then calls layoutCard. layoutCard measures every label at its font and
 * re-places the card. configure writes the values and lays the card out again, and the buttons
 * forward to the noButtonPressed and yesButtonPressed closures.
 */
#include "app/equipment/AddEquipmentSuccessAlertView.h"

#include <algorithm>
#include <array>

#include "app/model/CoreDataManager.h"
#include "app/ui/NibLoading.h"
#include "app/ui/PopupCard.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;
using platform::ui::UILabel;

constexpr CGFloat kInset = 20;
constexpr CGFloat kLineHeight = 24;
constexpr CGFloat kRowHeight = 50;
constexpr CGFloat kCardWidth = 335;
constexpr CGFloat kColumnGap = 12;

// One caption and value pair. It holds pointers to the two outlet members, so the same loop can
// build, scale and place every pair, plus the localisation key and fallback text of the caption.
struct ValueRow {
  Outlet<UILabel> AddEquipmentSuccessAlertView::*title;
  Outlet<UILabel> AddEquipmentSuccessAlertView::*value;
  const char* titleKey;
  const char* titleDefault;
};

// This order is the order of the rows on the card and also the order in which configure's
// arguments map onto the value labels, so reordering it changes both.
constexpr std::array<ValueRow, 5> kRows{{
    {&AddEquipmentSuccessAlertView::labelUnitNumberTitle,
     &AddEquipmentSuccessAlertView::labelUnitNumber, "UnitLabel", "Unit #"},
    {&AddEquipmentSuccessAlertView::labelCustomerUnitNumberTitle,
     &AddEquipmentSuccessAlertView::labelCustomerUnitNumber, "CustomerUnitLabel",
     "Customer Unit #"},
    {&AddEquipmentSuccessAlertView::labelSerialNumberTitle,
     &AddEquipmentSuccessAlertView::labelSerialNumber, "Serial", "Serial #"},
    {&AddEquipmentSuccessAlertView::labelModelTitle, &AddEquipmentSuccessAlertView::labelModel,
     "Model", "Model"},
    {&AddEquipmentSuccessAlertView::labelEquipmentTypeTitle,
     &AddEquipmentSuccessAlertView::labelEquipmentType, "EquipmentType", "Equipment Type"},
}};

std::shared_ptr<UILabel> makeLabel(platform::ui::NibBuilder& nib, CGRect frame, std::string text) {
  auto label = nib.make<UILabel>(frame);
  label->setText(std::move(text));
  return label;
}

std::vector<std::shared_ptr<platform::ui::UIView>> buildNib(platform::ui::NibBuilder& nib,
                                                            platform::ui::UIResponder* owner) {
  auto& store = CoreDataManager::shared();
  // The owner may be some other responder. Then the labels are still built, but no outlets are
  // set, no actions are wired, and the size falls back to 375 by 667.
  auto* self = dynamic_cast<AddEquipmentSuccessAlertView*>(owner);
  const auto screen = self ? self->bounds().size : platform::ui::CGSize{375, 667};
  // On a 375-wide screen the width is min(335, 375 - 40) = 335, and each half column is (335 - 40)
  // / 2 = 147.5.
  const CGFloat width = std::min<CGFloat>(kCardWidth, screen.width - 2 * kInset);
  const CGFloat half = (width - 2 * kInset) / 2;

  auto content = nib.make<platform::ui::UIView>(CGRect(0, 0, screen.width, screen.height));
  // The height stays 0 until every row is placed; the frame is set once the button row's position
  // is known.
  auto card = nib.make<platform::ui::UIView>(CGRect(0, 0, width, 0));
  card->setBackgroundColor(platform::ui::UIColor::white());
  content->addSubview(card);

  CGFloat y = kInset;
  auto headline = makeLabel(nib, CGRect(kInset, y, width - 2 * kInset, kLineHeight),
                            store.localizedText("EquipmentAdded", "Equipment Added"));
  card->addSubview(headline);
  // After the headline y is 20 + 24 + 10 = 54. The five rows add 24 each, leaving y at 174 before
  // the question.
  y += kLineHeight + kInset / 2;
  for (const auto& row : kRows) {
    auto title = makeLabel(nib, CGRect(kInset, y, half, kLineHeight),
                           store.localizedText(row.titleKey, row.titleDefault));
    card->addSubview(title);
    if (self) self->*row.title = title;
    auto value = makeLabel(nib, CGRect(kInset + half, y, half, kLineHeight),
                           store.localizedText("NA", "N/A"));
    value->setNumberOfLines(0);
    card->addSubview(value);
    if (self) self->*row.value = value;
    y += kLineHeight;
  }
  y += kInset / 2;
  auto question =
      makeLabel(nib, CGRect(kInset, y, width - 2 * kInset, 2 * kLineHeight),
                store.localizedText("AddEquipmentSuccessMessage",
                                    "Do you want to perform activity with this equipment?"));
  question->setNumberOfLines(0);
  card->addSubview(question);
  // With the sizes above, the question starts at 184 and is 48 tall, so the buttons start at 242
  // and the card is 292 tall.
  y += 2 * kLineHeight + kInset / 2;
  auto no = makeRowButton(nib, CGRect(0, y, width / 2, kRowHeight), "No");
  auto yes = makeRowButton(nib, CGRect(width / 2, y, width / 2, kRowHeight), "Yes");
  card->addSubview(no);
  card->addSubview(yes);
  card->setFrame(CGRect(0, 0, width, y + kRowHeight));
  // The card's frame was set at origin 0,0; PopupCard::centre then places it using the screen
  // size.
  PopupCard::centre(*card, screen);

  if (self) {
    self->mainView = card;
    self->labelEquipmentAdded = headline;
    self->labelConfirmationMessage = question;
    self->buttonNo = no;
    self->buttonYes = yes;
    const auto tapped = platform::ui::UIControl::touchUpInside;
    // Each button calls the matching tap method, which in turn runs the view's public closure.
    no->addAction([self](platform::ui::UIControl&) { self->noButtonTapped(); }, tapped);
    yes->addAction([self](platform::ui::UIControl&) { self->yesButtonTapped(); }, tapped);
  }
  return {content};
}

}  // namespace

AddEquipmentSuccessAlertView::AddEquipmentSuccessAlertView(CGRect frame) : UIView(frame) {
  // This must come first: buildNib sets mainView and the buttons, which the next lines dereference
  // without a check. applyFonts then runs before layoutCard because the layout measures text with
  // the final fonts.
  loadNibContent(*this, "AddEquipmentSuccessAlertView", buildNib, bounds());
  mainView->layer()->setCornerRadius(20);
  mainView->setClipsToBounds(true);
  setButtonTitles();
  applyFonts();
  layoutCard();
}

void AddEquipmentSuccessAlertView::layoutCard() {
  if (!mainView) return;
  const auto screen = bounds().size;
  // This is the ratio of the scaled 16-point size to 16, never below 1. For example, a scaled size
  // of 20 gives 1.25, so the card starts at 335 × 1.25 = 418.75 before the screen-width cap.
  const CGFloat growth = std::max<CGFloat>(Utils::scaledSize(16) / 16, 1);
  // Gives the unwrapped width of the label's text, or 0 when the outlet is empty.
  const auto oneLineWidth = [](const Outlet<UILabel>& label) {
    return label ? platform::ui::textMetrics().width(label->text().value_or(""), label->font()) : 0;
  };
  const auto textHeight = [](const Outlet<UILabel>& label, CGFloat lineWidth) {
    // Dereferences the label without a check, so callers test it first. A missing text is measured
    // as " " so that it still gets one line's height.
    return Utils::heightForLabelText(label->text().value_or(" "), label->font(), lineWidth);
  };
  CGFloat titleNeeds = 0;
  CGFloat valueNeeds = 0;
  for (const auto& row : kRows) {
    // Each title's need includes the column gap, so the widest caption keeps 12 points clear of
    // its value.
    titleNeeds = std::max(titleNeeds, oneLineWidth(this->*row.title) + kColumnGap);
    valueNeeds = std::max(valueNeeds, oneLineWidth(this->*row.value));
  }
  // The card grows with the screen-scaled fonts (a pad's) and with long values, up to the
  // screen's width, so that a number a person checks stays on one line.
  const CGFloat width =
      std::min(std::max(kCardWidth * growth, titleNeeds + valueNeeds + 2 * kInset),
               screen.width - 2 * kInset);
  const CGFloat inner = width - 2 * kInset;
  // Titles in a column as wide as the widest needs, half the card where the values leave it.
  const CGFloat titleColumn =
      std::min(std::max(titleNeeds, std::min(inner / 2, inner - valueNeeds)), inner * 2 / 3);
  // Example on a 375 screen with growth 1, titleNeeds 100 and valueNeeds 150: width = min(max(335,
  // 290), 335) = 335, inner = 295, titleColumn = min(max(100, min(147.5, 145)), 196.7) = 145, and
  // valueWidth = 150.
  const CGFloat valueWidth = inner - titleColumn;

  CGFloat y = kInset;
  if (labelEquipmentAdded) {
    const CGFloat height = std::max(kLineHeight, textHeight(labelEquipmentAdded, inner));
    labelEquipmentAdded->setFrame(CGRect(kInset, y, inner, height));
    y += height + kInset / 2;
  }
  for (const auto& row : kRows) {
    const auto& title = this->*row.title;
    const auto& value = this->*row.value;
    // A pair with either outlet missing is skipped and takes no vertical space.
    if (!title || !value) continue;
    title->setNumberOfLines(0);
    if (oneLineWidth(value) > valueWidth) {
      // Too long to sit beside its caption on this screen: it takes the line below, whole.
      title->setFrame(CGRect(kInset, y, inner, textHeight(title, inner)));
      y += std::max(kLineHeight, title->frame().height());
      const CGFloat valueHeight = std::max(kLineHeight, textHeight(value, inner));
      value->setFrame(CGRect(kInset, y, inner, valueHeight));
      // The extra 4 points separate a stacked pair from the next row.
      y += valueHeight + 4;
      continue;
    }
    // Titles wrap within their column minus the gap, so a long caption grows downward rather than
    // into the value.
    const CGFloat titleHeight = textHeight(title, titleColumn - kColumnGap);
    const CGFloat valueHeight = textHeight(value, valueWidth);
    // The row advances by the taller of the two texts, and never by less than one 24-point line.
    const CGFloat height = std::max({kLineHeight, titleHeight, valueHeight});
    title->setFrame(CGRect(kInset, y, titleColumn - kColumnGap, titleHeight));
    value->setFrame(CGRect(kInset + titleColumn, y, valueWidth, valueHeight));
    y += height;
  }
  y += kInset / 2;
  if (labelConfirmationMessage) {
    const CGFloat height = std::max(2 * kLineHeight, textHeight(labelConfirmationMessage, inner));
    labelConfirmationMessage->setFrame(CGRect(kInset, y, inner, height));
    y += height + kInset / 2;
  }
  CGFloat buttonHeight = kRowHeight;
  // Buttons are 50 tall, or taller when the title font's line height plus 40 exceeds that.
  for (const auto& button : {buttonNo.get(), buttonYes.get()}) {
    if (button && button->titleLabel()) {
      buttonHeight = std::max(buttonHeight, button->titleLabel()->font().lineHeight() + 2 * kInset);
    }
  }
  if (buttonNo) buttonNo->setFrame(CGRect(0, y, width / 2, buttonHeight));
  if (buttonYes) buttonYes->setFrame(CGRect(width / 2, y, width / 2, buttonHeight));
  // The card ends at the bottom of the buttons. Because its height may have changed, it is placed
  // again within the screen.
  mainView->setFrame(CGRect(0, 0, width, y + buttonHeight));
  PopupCard::centre(*mainView, screen);
}

void AddEquipmentSuccessAlertView::applyFonts() {
  const auto scale = [](const Outlet<UILabel>& label, CGFloat size) {
    if (label) label->setFont(Utils::scaled(label->font(), size));
  };
  scale(labelEquipmentAdded, 16);
  for (const auto& row : kRows) {
    scale(this->*row.title, 14);
    scale(this->*row.value, 16);
  }
  scale(labelConfirmationMessage, 16);
  for (const auto& button : {buttonNo.get(), buttonYes.get()}) {
    if (button && button->titleLabel()) {
      button->titleLabel()->setFont(Utils::scaled(button->titleLabel()->font(), 16));
    }
  }
}

void AddEquipmentSuccessAlertView::configure(const std::string& unitNumber,
                                             const std::string& customerUnitNumber,
                                             const std::string& serialNumber,
                                             const std::string& model,
                                             const std::string& equipmentType) {
  // The pointers follow kRows' order: unit, customer unit, serial, model and type.
  const std::array<const std::string*, kRows.size()> values{&unitNumber, &customerUnitNumber,
                                                            &serialNumber, &model, &equipmentType};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    // An empty argument leaves the label's current text. After an earlier configure, that is the
    // earlier value rather than "N/A". The value outlet is dereferenced without a check.
    if (!values[i]->empty()) (this->*kRows[i].value)->setText(*values[i]);
  }
  setButtonTitles();
  // New texts change the measured widths, so the whole card is laid out again.
  layoutCard();
}

void AddEquipmentSuccessAlertView::setButtonTitles() {
  auto& store = CoreDataManager::shared();
  buttonNo->setTitle(store.localizedText("No", "No"));
  buttonYes->setTitle(store.localizedText("Yes", "Yes"));
}

void AddEquipmentSuccessAlertView::noButtonTapped() { runCopyOf(noButtonPressed); }

void AddEquipmentSuccessAlertView::yesButtonTapped() { runCopyOf(yesButtonPressed); }

}  // namespace tallowmere
