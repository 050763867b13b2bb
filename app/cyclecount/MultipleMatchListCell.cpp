/*
 * Builds and fills the table cell for one unit among several matches. The cell is a bordered card
 * with the model line and a details button at the top, four title and value rows under it, and a
 * Count button at the bottom right. buildNib lays this out in code and fills the cell's outlets.
 * awakeFromNib then sets the localized titles, and configure fills the values from a
 * CycleCountUnit, using N/A for empty parts, and rescales the fonts. fittingSize adds to the fixed
 * height whatever the wrapped model line needs.
 */
#include <algorithm>

#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/CellNib.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

namespace ui = platform::ui;
using layout::placed;
using Cell = MultipleMatchListCell;
using LabelOutlet = Outlet<ui::UILabel> Cell::*;

namespace {

// The row's base height. The card is 12 shorter: 6 above it and 6 below.
constexpr ui::CGFloat kCellHeight = 184;
// The smallest width of the title column.
constexpr ui::CGFloat kTitleWidth = 122;
constexpr ui::CGFloat kCardSide = 12;
constexpr ui::CGFloat kModelInset = 12;
constexpr ui::CGFloat kDetailsSide = 30;
// With the other constants, this gives kModelLineMargins = 2·12 + 12 + 8 + 30 + 8 = 82 points, the
// width the model line cannot use.
constexpr ui::CGFloat kDetailsGap = 8;
// The card's sides, the model line's inset and the details button beside it.
constexpr ui::CGFloat kModelLineMargins =
    2 * kCardSide + kModelInset + kDetailsGap + kDetailsSide + kDetailsGap;

// The title and value of each detail line, top to bottom.
constexpr std::pair<LabelOutlet, LabelOutlet> kDetailLines[] = {
    {&Cell::labelManufacturerDescTitle, &Cell::labelManufacturerDesc},
    {&Cell::labelUnitNumberTitle, &Cell::labelUnitNumber},
    {&Cell::labelSerialNumberTitle, &Cell::labelSerialNumber},
    {&Cell::labelProductCategoryTitle, &Cell::labelProductCategory},
};

// The frame is only a starting value; the constraints in buildNib place the label.
std::shared_ptr<ui::UILabel> makeLabel(ui::NibBuilder& nib, ui::UIView& parent, const char* font,
                                       ui::CGFloat size, ui::UIColor colour) {
  auto label = placed(nib.make<ui::UILabel>(ui::CGRect(0, 0, 200, 18)));
  label->setFont(Utils::font(font, size));
  label->setTextColor(colour);
  parent.addSubview(label);
  return label;
}

// Returns one view: the cell, with every outlet set and the Count button wired.
std::vector<std::shared_ptr<ui::UIView>> buildNib(ui::NibBuilder& nib, ui::UIResponder*) {
  auto cell = nib.make<Cell>();
  cell->setFrame(ui::CGRect(0, 0, 375, kCellHeight));
  auto& content = *cell->contentView();
  // The frame matches the pinned insets: x 12 and width 351 leave 12 on each side of 375, and y 6
  // and height 172 leave 6 above and below 184.
  auto card = placed(nib.make<ui::UIView>(ui::CGRect(12, 6, 351, kCellHeight - 12)));
  card->setBackgroundColor(ui::UIColor::white());
  card->layer()->setBorderWidth(1);
  card->layer()->setBorderColor(ui::UIColor::withWhite(0.85));
  card->layer()->setCornerRadius(6);
  content.addSubview(card);
  layout::pinEdges(*card, content, {6, kCardSide, 6, kCardSide});

  auto details = placed(nib.make<ui::UIButton>(ui::UIButton::ButtonType::custom));
  details->setImage(ui::UIImage::named("info_icon"));
  card->addSubview(details);
  layout::pinSize(*details, {kDetailsSide, kDetailsSide});
  auto model = makeLabel(nib, *card, helveticaBoldFontName, 14, palette::primaryTextBlack);
  // A long model code and description wrap rather than lose their end on a phone.
  model->setNumberOfLines(0);
  // The details button sits 8 from the card's edge, and the model line stops 8 before it. These
  // are the gaps counted in kModelLineMargins.
  ui::NSLayoutConstraint::activate(
      {details->topAnchor().constraintEqualTo(card->topAnchor(), 8),
       details->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -kDetailsGap),
       model->topAnchor().constraintEqualTo(card->topAnchor(), 14),
       model->leadingAnchor().constraintEqualTo(card->leadingAnchor(), kModelInset),
       model->trailingAnchor().constraintEqualTo(details->leadingAnchor(), -kDetailsGap)});
  cell->labelModelCodeDescription = model;
  cell->btnGoToDetailScreen = details;

  // Tracks the view just above, so each title line starts 8 below the line before it.
  std::shared_ptr<ui::UILabel> above = model;
  std::shared_ptr<ui::UILabel> firstTitle;
  for (const auto& [titleOutlet, valueOutlet] : kDetailLines) {
    auto title = makeLabel(nib, *card, helveticaFontName, 12, palette::disabledGrey);
    auto value = makeLabel(nib, *card, helveticaFontName, 12, palette::primaryTextBlack);
    // One title column, as wide as the design's or the widest title (a pad's fonts); the value
    // gives way.
    ui::setContentCompressionResistancePriority(*value, ui::layoutPriority::defaultHigh - 1,
                                                ui::LayoutAxis::horizontal);
    // The first title gets at least kTitleWidth. Each later title is tied to the first one's
    // width, so all four values start in one column.
    ui::NSLayoutConstraint::activate(
        {title->topAnchor().constraintEqualTo(above->bottomAnchor(), 8),
         title->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 12),
         firstTitle
             ? title->widthAnchor().constraintEqualTo(firstTitle->widthAnchor())
             : layout::sizeBound(*title, ui::NSLayoutConstraint::Attribute::width,
                                 ui::NSLayoutConstraint::Relation::greaterThanOrEqual, kTitleWidth),
         value->topAnchor().constraintEqualTo(title->topAnchor()),
         value->leadingAnchor().constraintEqualTo(title->trailingAnchor(), 12),
         value->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -12)});
    (*cell).*titleOutlet = title;
    (*cell).*valueOutlet = value;
    // Only the first title is kept as the width reference.
    if (!firstTitle) firstTitle = title;
    above = title;
  }

  auto count = placed(nib.make<BorderedButton>(ui::UIButton::ButtonType::custom));
  count->setBackgroundColor(palette::themeBlue);
  count->setTitleColor(ui::UIColor::white());
  count->setCornerRadius(5);
  card->addSubview(count);
  layout::pinSize(*count, {96, 32});
  ui::NSLayoutConstraint::activate(
      {count->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -10),
       count->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -12)});
  // The button holds the cell only weakly, so its action does not keep a reused or freed cell
  // alive.
  std::weak_ptr<Cell> weakCell = cell;
  count->addTarget(
      weakCell,
      [weakCell](ui::UIControl&) {
        if (auto self = weakCell.lock()) self->cycleCountButtonTapped();
      },
      ui::UIControl::touchUpInside);
  cell->buttonCycleCount = count;
  return {cell};
}

// "N/A" in place of an empty part.
std::string orNotAvailable(const std::string& text) {
  // For example, an empty unitNo shows the localized "N/A".
  return text.empty() ? cycleCountText("NA", "N/A") : text;
}

}  // namespace

// Hands buildNib to registeredNib under the cell's identifier.
std::shared_ptr<ui::UINib> MultipleMatchListCell::nib() {
  return registeredNib(identifier, buildNib);
}

MultipleMatchListCell::MultipleMatchListCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier) {}

void MultipleMatchListCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  // No selection highlight; the actions are on the buttons.
  setSelectionStyle(SelectionStyle::none);
  if (buttonCycleCount) buttonCycleCount->setTitle(cycleCountText("Count", "Count"));
  const auto title = [](const Outlet<ui::UILabel>& label, const char* key, const char* english,
                        const char* suffix) {
    if (label) label->setText(cycleCountText(key, english) + suffix);
  };
  // Each title is the localized text plus a suffix, for example "Mfg :" or "Unit # :".
  title(labelManufacturerDescTitle, "Mfg", "Mfg", " :");
  title(labelUnitNumberTitle, "Unit", "Unit", " # :");
  title(labelSerialNumberTitle, "Serial", "Serial #", " :");
  title(labelProductCategoryTitle, "ProductCategory", "Product Category", " :");
}

// Keeps the unit in equipmentDetails. For example, model code "ABC" with an empty description
// shows "ABC - N/A".
void MultipleMatchListCell::configure(const CycleCountUnit& unit) {
  equipmentDetails = unit;
  const auto set = [](const Outlet<ui::UILabel>& label, const std::string& text, ui::CGFloat size) {
    if (!label) return;
    label->setText(text);
    label->setFont(Utils::scaled(label->font(), size));
  };
  set(labelModelCodeDescription,
      orNotAvailable(unit.modelCode) + " - " + orNotAvailable(unit.modelDesc), 14);
  set(labelManufacturerDesc,
      orNotAvailable(unit.manufacturer) + " - " + orNotAvailable(unit.manufacturerDesc), 12);
  set(labelUnitNumber, orNotAvailable(unit.unitNo), 12);
  set(labelSerialNumber, orNotAvailable(unit.serialNo), 12);
  set(labelProductCategory,
      orNotAvailable(unit.productCategoryDesc) + " (" + orNotAvailable(unit.productCategory) + ")",
      12);
  // The title labels are rescaled to 12 as well, so titles and values stay the same size.
  for (const auto& [title, value] : kDetailLines) {
    if (const auto& label = this->*title) label->setFont(Utils::scaled(label->font(), 12));
  }
}

// Uses 375 as the width while the frame is still empty.
ui::CGSize MultipleMatchListCell::fittingSize() const {
  const ui::CGFloat width = frame().size.width > 0 ? frame().size.width : 375;
  ui::CGFloat extra = 0;
  if (const auto& model = labelModelCodeDescription) {
    // Taller by the model line's wrapped lines.
    const auto text = model->text().value_or("");
    // The label's height at the width it really has, minus its height at a width where it never
    // wraps. For example, a 375 wide cell leaves 293 points; if the text takes 34 points there but
    // 17 on one line, the cell grows by 17 to 201.
    extra = std::max<ui::CGFloat>(
        Utils::heightForLabelText(text, model->font(), width - kModelLineMargins) -
            Utils::heightForLabelText(text, model->font(), 1e6),
        0);
  }
  return {width, kCellHeight + extra};
}

}  // namespace tallowmere
