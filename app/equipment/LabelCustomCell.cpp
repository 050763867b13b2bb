/*
 * Draws one text row of the add-equipment form by setting frames itself, while the cell's content
 * view stays hidden. nib() builds the cell: a band view that holds a text label and a red
 * asterisk. AddEquipmentControlFactory::labelCell dequeues or builds that cell, sets its model and
 * band color, then calls configure. configure first resets every font, color, visibility and
 * margin, because a dequeued cell still carries the previous row's state, and then applies the
 * model. It ends in layoutRow, which also runs from layoutSubviews and sets every frame from the
 * four constraint constants and the measured text height.
 */
#include "app/equipment/LabelCustomCell.h"

#include "app/equipment/EquipmentCardStyle.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;

// Width of the row before the table gives it one; layoutRow falls back to it while bounds are
// still zero wide.
constexpr CGFloat kWidth = 375;
// Width of the asterisk label; the text label gives up this much width when the mark is visible.
constexpr CGFloat kMarkWidth = 12;
// Text on a filled band keeps this far from its edges.
constexpr CGFloat kBandPadding = 10;

// An empty optional compares unequal to both values, so a row without a control type counts as not
// read-only.
bool isReadOnly(const std::optional<AddEquipmentControlType>& type) {
  return type == AddEquipmentControlType::ReadOnlyLabelTitle ||
         type == AddEquipmentControlType::ReadOnlyLabelValue;
}

}  // namespace

std::shared_ptr<ui::UINib> LabelCustomCell::nib() {
  return registeredNib(identifier, [](ui::NibBuilder& nib, ui::UIResponder*) {
    using Attribute = ui::NSLayoutConstraint::Attribute;
    auto cell = nib.make<LabelCustomCell>();
    cell->setFrame(CGRect(0, 0, kWidth, 40));
    // The row's views lie beside the hidden content view.
    auto band = nib.make<ui::UIView>(CGRect(20, 0, kWidth - 40, 40));
    cell->addSubview(band);
    cell->labelContainerView = band;
    // The text starts 323 wide (375 - 40 - 12), leaving room for the mark; layoutRow recomputes
    // both frames, so these are only starting sizes.
    auto text = nib.make<ui::UILabel>(CGRect(0, 10, kWidth - 40 - kMarkWidth, 20));
    text->setFont(Utils::font(helveticaFontName, 14));
    text->setNumberOfLines(0);
    band->addSubview(text);
    cell->labelText = text;
    auto mark = nib.make<ui::UILabel>(CGRect(0, 10, kMarkWidth, 20));
    mark->setFont(Utils::font(helveticaFontName, 16));
    mark->setText("*");
    mark->setTextColor(palette::borderRed);
    band->addSubview(mark);
    cell->labelRequiredMark = mark;
    // layoutRow reads the constants of these four constraints to place the frames, so they carry
    // the row's margins: 10 above the text, 5 below, 20 on each side of the band.
    cell->labelTextTopLayoutConstraint = layoutConstant(text, Attribute::top, 10);
    cell->labelTextBottomLayoutConstraint = layoutConstant(text, Attribute::bottom, 5);
    cell->containerViewLeadingLayoutConstraint = layoutConstant(band, Attribute::leading, 20);
    cell->containerViewTrailingLayoutConstraint = layoutConstant(band, Attribute::trailing, 20);
    // The cell is the only object built, which is why labelCell can take front() of the
    // instantiated list.
    return std::vector<std::shared_ptr<ui::UIView>>{cell};
  });
}

LabelCustomCell::LabelCustomCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {
  setSelectionStyle(SelectionStyle::none);
}

void LabelCustomCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setBackgroundColor(ui::UIColor::clear());
  // The row's views are subviews of the cell itself, so hiding the content view leaves them
  // visible.
  contentView()->setHidden(true);
}

void LabelCustomCell::configure() {
  const auto* model = addEquipmentControlModel.get();
  if (labelText) {
    // The font is rebuilt at its base size on every call, so a reused cell that last showed a
    // value row at 16 drops back to 14.
    labelText->setFont(Utils::scaled(labelText->font(), 14));
    std::string text = model && model->labelText ? *model->labelText : "";
    // Entered text wins over the caption only when it is non-empty: caption "Model" with entered
    // "X200" shows "X200", but with entered "" it shows "Model".
    if (model && model->enteredText && !model->enteredText->empty()) text = *model->enteredText;
    labelText->setText(text);
    labelText->setTextColor(ui::UIColor::black());
    if (model && model->addEquipmentControlType == AddEquipmentControlType::ReadOnlyLabelValue) {
      labelText->setFont(Utils::scaled(labelText->font(), 16));
    }
    if (model && model->addEquipmentControlType == AddEquipmentControlType::ReadOnlyLabelTitle) {
      labelText->setTextColor(ui::UIColor::withWhite(0, 0.77));
    }
  }
  if (labelRequiredMark) {
    const auto face = Utils::scaled(labelRequiredMark->font(), 16);
    labelRequiredMark->setFont(
        face.withTraits(face.traits() | ui::UIFont::traitBold).value_or(face));
    // Shown only when there is a model and it is mandatory; layoutRow then takes kMarkWidth out of
    // the text width.
    labelRequiredMark->setHidden(!(model && model->isMandatory));
  }
  if (labelContainerView) labelContainerView->setBackgroundColor(viewColor);
  // Defaults are restored before the model's values are applied, so a read-only row's 10-point
  // margins never leak into the next row that reuses this cell.
  containerViewLeadingLayoutConstraint->setConstant(20);
  containerViewTrailingLayoutConstraint->setConstant(20);
  labelTextTopLayoutConstraint->setConstant(10);
  labelTextBottomLayoutConstraint->setConstant(5);
  if (model) {
    labelTextTopLayoutConstraint->setConstant(model->topConstraint);
    labelTextBottomLayoutConstraint->setConstant(model->bottomConstraint);
    if (isReadOnly(model->addEquipmentControlType)) {
      containerViewLeadingLayoutConstraint->setConstant(10);
      containerViewTrailingLayoutConstraint->setConstant(10);
    }
  }
  // Lays out at once, rather than waiting for layoutSubviews, so the cell's height matches its new
  // text as soon as configure returns.
  layoutRow();
}

void LabelCustomCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  layoutRow();
}

void LabelCustomCell::layoutRow() {
  if (!labelContainerView || !labelText) return;
  // The row's own width once the table has placed it; the design width before.
  const CGFloat width = bounds().width() > 0 ? bounds().width() : kWidth;
  const CGFloat leading = containerViewLeadingLayoutConstraint->constant();
  const CGFloat bandWidth = width - leading - containerViewTrailingLayoutConstraint->constant();
  const bool marked = labelRequiredMark && !labelRequiredMark->isHidden();
  // A clear band gets no padding, so caption text lines up with the band's edge; only a colored
  // band insets its text.
  const bool filled = viewColor.alpha() > 0;
  const CGFloat padding = filled ? kBandPadding : 0;
  const CGFloat textWidth = bandWidth - 2 * padding - (marked ? kMarkWidth : 0);
  const CGFloat top = labelTextTopLayoutConstraint->constant();
  const CGFloat height =
      Utils::heightForLabelText(labelText->text().value_or("").empty() ? " " : *labelText->text(),
                                labelText->font(), textWidth);
  labelText->setFrame(CGRect(padding, top, textWidth, height));
  if (labelRequiredMark) {
    // The mark sits right after the text column and has the same top and height, so it stays level
    // with the first line.
    labelRequiredMark->setFrame(CGRect(padding + textWidth, top, kMarkWidth, height));
  }
  // For example, top 10, a text height of 20 and bottom 5 give a band, and a cell, 35 high.
  const CGFloat bandHeight = top + height + labelTextBottomLayoutConstraint->constant();
  labelContainerView->setFrame(CGRect(leading, 0, bandWidth, bandHeight));
  // The frame is set only when it differs, so a layout pass that finds the same size leaves the
  // frame alone.
  if (frame().height() != bandHeight || frame().width() != width) {
    setFrame(CGRect(frame().origin.x, frame().origin.y, width, bandHeight));
  }
}

std::shared_ptr<LabelCustomCell> AddEquipmentControlFactory::labelCell(
    ui::UITableView& tableView, const ui::IndexPath& indexPath,
    const std::shared_ptr<AddEquipmentControlModel>& model) {
  auto cell = std::dynamic_pointer_cast<LabelCustomCell>(
      tableView.dequeueReusableCell(LabelCustomCell::identifier, indexPath));
  // A table without the row's nib still gets the whole row, with its views and constraints.
  if (!cell)
    cell = std::static_pointer_cast<LabelCustomCell>(LabelCustomCell::nib()->instantiate().front());
  cell->addEquipmentControlModel = model;
  // The color is set before configure because configure paints the band with it and layoutRow
  // decides the padding from its alpha.
  cell->viewColor = ui::UIColor::clear();
  if (model && isReadOnly(model->addEquipmentControlType)) cell->viewColor = palette::readOnlyGrey;
  cell->configure();
  return cell;
}

}  // namespace tallowmere
