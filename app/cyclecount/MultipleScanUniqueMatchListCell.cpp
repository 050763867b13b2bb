/*
 * Builds and fills the card cell for one scanned unit in the scan summary. The card shows a bold
 * unit number, a localized "Model Code and Description" title and the model line, with a delete
 * button centred at the right. buildNib lays these out in code and wires the delete button to
 * deleteButtonTapped through a weak pointer. configure fills the lines from a CycleCountUnit, and
 * fittingSize adds up the lines' heights so that larger fonts make the row taller.
 */
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/MultipleScanUniqueMatchListViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/CellNib.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

namespace ui = platform::ui;
using layout::placed;
using Cell = MultipleScanUniqueMatchListCell;

namespace {

// The smallest row height, also used for the starting frames.
constexpr ui::CGFloat kCellHeight = 96;
// Above the unit line and below the model line, inside the card; the card's inset in the row.
constexpr ui::CGFloat kCardPadding = 10;
// kGaps below adds the 6 and 2 point gaps that buildNib puts between the three lines.
constexpr ui::CGFloat kCardInset = 6;
// Between the unit line and the title, and between the title and the model line.
constexpr ui::CGFloat kGaps = 6 + 2;

std::vector<std::shared_ptr<ui::UIView>> buildNib(ui::NibBuilder& nib, ui::UIResponder*) {
  auto cell = nib.make<Cell>();
  cell->setFrame(ui::CGRect(0, 0, 375, kCellHeight));
  auto& content = *cell->contentView();
  auto card = placed(nib.make<ui::UIView>(ui::CGRect(12, 6, 351, kCellHeight - 12)));
  card->setBackgroundColor(ui::UIColor::white());
  card->layer()->setBorderWidth(1);
  card->layer()->setBorderColor(ui::UIColor::withWhite(0.85));
  card->layer()->setCornerRadius(6);
  content.addSubview(card);
  layout::pinEdges(*card, content, {kCardInset, 12, kCardInset, 12});

  // Each line starts 12 inside the card. Constraints set its real place.
  const auto label = [&](const char* font, ui::CGFloat size, ui::UIColor colour) {
    auto made = placed(nib.make<ui::UILabel>(ui::CGRect(12, 0, 280, 18)));
    made->setFont(Utils::font(font, size));
    made->setTextColor(colour);
    card->addSubview(made);
    return made;
  };
  auto unit = label(helveticaBoldFontName, 16, palette::primaryTextBlack);
  auto title = label(helveticaFontName, 12, palette::disabledGrey);
  auto model = label(helveticaFontName, 14, palette::primaryTextBlack);
  auto remove = placed(nib.make<BorderedButton>(ui::UIButton::ButtonType::custom));
  remove->setImage(ui::UIImage::named("delete"));
  card->addSubview(remove);
  layout::pinSize(*remove, {36, 36});
  ui::NSLayoutConstraint::activate(
      {unit->topAnchor().constraintEqualTo(card->topAnchor(), kCardPadding),
       title->topAnchor().constraintEqualTo(unit->bottomAnchor(), 6),
       model->topAnchor().constraintEqualTo(title->bottomAnchor(), 2),
       remove->centerYAnchor().constraintEqualTo(card->centerYAnchor()),
       remove->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -8)});
  // All three lines start 12 from the card's left and stop 8 before the delete button, so text
  // never runs under it.
  for (const auto& line : {unit, title, model}) {
    ui::NSLayoutConstraint::activate(
        {line->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 12),
         line->trailingAnchor().constraintEqualTo(remove->leadingAnchor(), -8)});
  }
  // Weak, so the button's action does not keep the cell alive.
  std::weak_ptr<Cell> weakCell = cell;
  remove->addTarget(
      weakCell,
      [weakCell](ui::UIControl&) {
        if (auto self = weakCell.lock()) self->deleteButtonTapped();
      },
      ui::UIControl::touchUpInside);
  cell->labelUnitNumber = unit;
  cell->labelModelCodeDescriptionTitle = title;
  cell->labelModelCodeDescription = model;
  cell->buttonDelete = remove;
  return {cell};
}

}  // namespace

std::shared_ptr<ui::UINib> MultipleScanUniqueMatchListCell::nib() {
  return registeredNib(identifier, buildNib);
}

MultipleScanUniqueMatchListCell::MultipleScanUniqueMatchListCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier) {}

void MultipleScanUniqueMatchListCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setSelectionStyle(SelectionStyle::none);
  // The title text is set once here; configure only rescales its font.
  if (labelModelCodeDescriptionTitle) {
    labelModelCodeDescriptionTitle->setText(
        cycleCountText("ModelCodeAndDescription", "Model Code and Description"));
  }
}

// Keeps the unit in equipmentDetails. For example, model code "X1" with an empty description shows
// "X1 / N/A".
void MultipleScanUniqueMatchListCell::configure(const CycleCountUnit& unit) {
  equipmentDetails = unit;
  const auto orNotAvailable = [](const std::string& text) {
    return text.empty() ? cycleCountText("NA", "N/A") : text;
  };
  const auto set = [](const Outlet<ui::UILabel>& label, const std::string& text, ui::CGFloat size) {
    if (!label) return;
    label->setText(text);
    label->setFont(Utils::scaled(label->font(), size));
  };
  set(labelUnitNumber, orNotAvailable(unit.unitNo), 16);
  // The title's text is fixed, so only its font is rescaled.
  if (labelModelCodeDescriptionTitle) {
    labelModelCodeDescriptionTitle->setFont(
        Utils::scaled(labelModelCodeDescriptionTitle->font(), 12));
  }
  set(labelModelCodeDescription,
      orNotAvailable(unit.modelCode) + " / " + orNotAvailable(unit.modelDesc), 14);
}

ui::CGSize MultipleScanUniqueMatchListCell::fittingSize() const {
  // The three lines at their fonts' heights, which grow on a pad, and the card's padding.
  ui::CGFloat height = 2 * (kCardInset + kCardPadding) + kGaps;
  for (const auto& line : {labelUnitNumber.get(), labelModelCodeDescriptionTitle.get(),
                           labelModelCodeDescription.get()}) {
    if (line) height += line->intrinsicContentSize().height;
  }
  return {frame().size.width, std::max(height, kCellHeight)};
}

}  // namespace tallowmere
