/*
 * Builds and lays out the table row for one unit of a customer's equipment list. buildNib makes
 * the views in code and wires them into the cell's outlets. awakeFromNib then fills the localized
 * captions, and configure fills the values for a unit, or clears the row for a loading
 * placeholder. highlight repaints the three number rows for a search. Each path ends in
 * layoutRows, which places every view by hand from the thumbnail width constraint, the label fonts
 * and the caption texts, then sizes the card and the cell, so it must run after any of those
 * change.
 */
#include "app/equipment/EquipmentByCustCell.h"

#include "app/core/AppManager.h"
#include "app/equipment/EquipmentCardStyle.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/ImageHTTPService.h"
#include "app/ui/SearchHighlight.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStackView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;
using ui::UILabel;
using Cell = EquipmentByCustCell;

// Design sizes for a row 375 points wide. The card sits kInset in from each side, so kCardWidth is
// 375 - 20 = 355. kLine is the least height of a text line and kTitleWidth the least width of the
// caption column.
constexpr CGFloat kInset = 10;
constexpr CGFloat kCardWidth = 375 - 2 * kInset;
constexpr CGFloat kLine = 18;
constexpr CGFloat kTitleWidth = 110;

// Ties a caption label member to its localization key and to the text used when no localized text
// exists. awakeFromNib and layoutRows both walk kTitles.
struct TitleText {
  Cell::Label Cell::*label;
  const char* key;
  const char* defaultText;
};

constexpr TitleText kTitles[] = {
    {&Cell::unitNoTitleLbl, "UnitNo", "Unit #"},
    {&Cell::serialNoTitleLbl, "Serial", "Serial #"},
    {&Cell::barcodeNoTitleLbl, "BarcodeNumber", "Barcode #"},
    {&Cell::statusTitleLbl, "Status", "Status"},
    {&Cell::modelCodeTitleLbl, "ModelMfg", "Model / Mfg"},
};

// These labels are rescaled to 12 points on each configure of a unit; titleLbl is rescaled to 14
// on its own.
constexpr Cell::Label Cell::*kSmallLabels[] = {
    &Cell::unitNoTitleLbl,         &Cell::unitNoLbl,
    &Cell::serialNoTitleLbl,       &Cell::serialNoLbl,
    &Cell::barcodeNoTitleLbl,      &Cell::barcodeNoLbl,
    &Cell::modelCodeTitleLbl,      &Cell::modelCodeLbl,
    &Cell::statusTitleLbl,         &Cell::statusLbl,
    &Cell::offlineAvailabilityLbl,
};

std::shared_ptr<UILabel> addLabel(ui::NibBuilder& nib, ui::UIView& parent, const char* font,
                                  CGFloat size) {
  // Starts at the design size; layoutRows sets every frame again, so this frame only counts before
  // the first layout.
  auto label = nib.make<UILabel>(CGRect(0, 0, kTitleWidth, kLine));
  label->setFont(Utils::font(font, size));
  parent.addSubview(label);
  return label;
}

std::vector<std::shared_ptr<ui::UIView>> buildNib(ui::NibBuilder& nib, ui::UIResponder*) {
  auto cell = nib.make<Cell>();
  cell->setFrame(CGRect(0, 0, 375, 150));
  cell->setBackgroundColor(ui::UIColor::clear());
  auto card = nib.make<ui::UIView>(CGRect(kInset, kInset / 2, kCardWidth, 140));
  card->setBackgroundColor(ui::UIColor::white());
  cell->contentView()->addSubview(card);
  cell->containerView = card;
  auto thumbnail = nib.make<ui::UIImageView>(CGRect(10, 10, 54, 54));
  thumbnail->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  card->addSubview(thumbnail);
  cell->thumbnailImageView = thumbnail;
  // This constraint is used as a stored number: configure writes 54 or 0 into it and layoutRows
  // reads it back as the thumbnail width.
  cell->thumbnailImageViewWidthConstraint =
      layoutConstant(thumbnail, ui::NSLayoutConstraint::Attribute::width, 54);
  cell->titleLbl = addLabel(nib, *card, helveticaBoldFontName, 14);
  const auto pair = [&](Cell::Label Cell::*title, Cell::Label Cell::*value) {
    (*cell).*title = addLabel(nib, *card, helveticaFontName, 12);
    (*cell).*value = addLabel(nib, *card, helveticaBoldFontName, 12);
  };
  pair(&Cell::unitNoTitleLbl, &Cell::unitNoLbl);
  pair(&Cell::serialNoTitleLbl, &Cell::serialNoLbl);
  // The barcode caption and value share their own stack so offline mode can hide the row as one
  // view; layoutRows places them in the stack's coordinates.
  auto barcode = nib.make<ui::UIStackView>(CGRect(0, 0, kCardWidth, kLine));
  barcode->setAxis(ui::UIStackView::Axis::horizontal);
  card->addSubview(barcode);
  cell->barcodeStackView = barcode;
  cell->barcodeNoTitleLbl = addLabel(nib, *barcode, helveticaFontName, 12);
  cell->barcodeNoLbl = addLabel(nib, *barcode, helveticaBoldFontName, 12);
  pair(&Cell::modelCodeTitleLbl, &Cell::modelCodeLbl);
  pair(&Cell::statusTitleLbl, &Cell::statusLbl);
  auto mark = nib.make<ui::UIView>(CGRect(0, 0, 5, kLine));
  card->addSubview(mark);
  cell->offlineAvailabilityView = mark;
  // The same stored-number use as the thumbnail: configure sets 5 or 0, and layoutRows reads it as
  // the offline mark's width.
  cell->offlineAvailableViewWidthLayoutConstraint =
      layoutConstant(mark, ui::NSLayoutConstraint::Attribute::width, 5);
  cell->offlineAvailabilityLbl = addLabel(nib, *card, helveticaFontName, 12);
  return {cell};
}

}  // namespace

std::shared_ptr<ui::UINib> EquipmentByCustCell::nib() {
  return registeredNib(identifier, buildNib);
}

EquipmentByCustCell::EquipmentByCustCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {
  setSelectionStyle(SelectionStyle::none);
}

void EquipmentByCustCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  auto& texts = CoreDataManager::shared();
  for (const auto& title : kTitles) {
    // Captions get their text once, with a trailing separator, so layoutRows can measure the
    // widest caption from the label text itself.
    if (const auto& label = this->*title.label; label) {
      label->setText(texts.localizedText(title.key, title.defaultText) + " : ");
    }
  }
  layoutRows();
}

void EquipmentByCustCell::configure(const EquipmentByCustDetails::EquipmentInfo* equipment,
                                    bool showThumbnail, bool availableOffline) {
  if (equipment) {
    equipmentInfo = *equipment;
  } else {
    equipmentInfo.reset();
  }
  // The corner and the shadow are applied again on every configure, loading rows included.
  if (containerView) {
    containerView->layer()->setCornerRadius(4);
    addShadow(*containerView, ui::UIColor::black(), 2, 2, 0.5F, 2);
  }
  // A loading row keeps nothing of the unit it showed before.
  for (const auto member : {&Cell::titleLbl, &Cell::modelCodeLbl, &Cell::statusLbl}) {
    if (const auto& label = this->*member; label) label->setText("");
  }
  // A loading row stops here, so the thumbnail, the offline mark, the barcode visibility and the
  // fonts keep whatever the previous configure set.
  if (!equipment) {
    layoutRows();
    return;
  }
  const auto set = [](const Label& label, const std::string& text) {
    if (label) label->setText(text);
  };
  set(titleLbl, equipment->modelCode + " " + equipment->manufacturerDesc);
  set(unitNoLbl, equipment->unitNo);
  set(serialNoLbl, orNotAvailable(equipment->serialNo));
  set(barcodeNoLbl, orNotAvailable(equipment->barcodeNo));
  set(modelCodeLbl, equipment->modelCode);
  set(statusLbl, equipment->physicalStatus);

  if (thumbnailImageView) {
    // A width of 0 collapses the thumbnail, so layoutRows starts the text at 10 instead of 74.
    thumbnailImageViewWidthConstraint->setConstant(showThumbnail ? 54 : 0);
    if (showThumbnail) {
      ImageHTTPService::loadThumbnail(equipment->thumbnail, thumbnailImageView.get());
    } else {
      thumbnailImageView->setImage(nullptr);
    }
  }
  auto& texts = CoreDataManager::shared();
  if (offlineAvailabilityLbl) {
    offlineAvailabilityLbl->setText(
        availableOffline ? texts.localizedText("AvailableOffline", "Available offline")
                         : texts.localizedText("NotAvailableOffline", "Not available offline"));
    offlineAvailabilityLbl->setTextColor(availableOffline ? offlineGreen : lookedUpRed);
    // The offline text is visible only for a unit kept offline; the "not available" text and its
    // red are set but stay hidden.
    offlineAvailabilityLbl->setHidden(!availableOffline);
  }
  if (offlineAvailabilityView) {
    offlineAvailabilityView->setBackgroundColor(availableOffline ? offlineGreen : lookedUpRed);
  }
  // Dereferenced without a check, so configure relies on buildNib having set this constraint.
  offlineAvailableViewWidthLayoutConstraint->setConstant(availableOffline ? 5 : 0);
  if (barcodeStackView) barcodeStackView->setHidden(AppManager::shared().isOfflineMode());
  if (titleLbl) titleLbl->setFont(Utils::scaled(titleLbl->font(), 14));
  for (const auto member : kSmallLabels) {
    if (const auto& label = this->*member; label) label->setFont(Utils::scaled(label->font(), 12));
  }
  layoutRows();
}

void EquipmentByCustCell::highlight(const std::string& text) {
  // The rows to repaint, with the text each shows. Without a unit the text is empty and no
  // highlight is applied, which clears an earlier highlight on a loading row.
  const std::pair<const Label*, std::string> rows[] = {
      {&unitNoLbl, equipmentInfo ? equipmentInfo->unitNo : ""},
      {&serialNoLbl, equipmentInfo ? orNotAvailable(equipmentInfo->serialNo) : ""},
      {&barcodeNoLbl, equipmentInfo ? orNotAvailable(equipmentInfo->barcodeNo) : ""},
  };
  for (const auto& [label, shown] : rows) {
    if (!*label) continue;
    (*label)->setBackgroundColor(ui::UIColor::white());
    (*label)->setText(shown);
    if (equipmentInfo) (*label)->setAttributedText(highlightedText(shown, text));
  }
}

void EquipmentByCustCell::layoutRows() {
  if (!containerView) return;
  // The text starts after the thumbnail plus a 10-point gap when the thumbnail is shown: 10 + 54 +
  // 10 = 74. With the constraint at 0, or absent, it starts at 10.
  const CGFloat left =
      10 + (thumbnailImageViewWidthConstraint ? thumbnailImageViewWidthConstraint->constant() : 0) +
      (thumbnailImageViewWidthConstraint && thumbnailImageViewWidthConstraint->constant() > 0 ? 10
                                                                                              : 0);
  // The card spans the row, which the table makes as wide as itself.
  const CGFloat cardWidth = bounds().width() - 2 * kInset;
  // The text width leaves a 10-point right margin. In a 375-wide row with a thumbnail: 355 - 74 -
  // 10 = 271.
  const CGFloat width = cardWidth - left - 10;
  if (thumbnailImageView) {
    // The thumbnail frame follows the constraint, so a width of 0 hides it without touching its
    // image.
    thumbnailImageView->setFrame(CGRect(10, 10, thumbnailImageViewWidthConstraint->constant(), 54));
  }
  // Lines as high as their text and one caption column as wide as the widest caption needs
  // (a pad's larger type), the design's sizes at the least.
  const auto lineHeight = [](const Label& label, CGFloat least) {
    return label ? std::max(least, Utils::heightForLabelText("Ag", label->font(), 1000)) : least;
  };
  // Every value row takes the unit label's line height, so all the rows share one height.
  const CGFloat line = lineHeight(unitNoLbl, kLine);
  CGFloat captionWidth = kTitleWidth;
  for (const auto& title : kTitles) {
    if (const auto& label = this->*title.label; label) {
      // Adds 8 points of slack to the measured caption; captions narrower than that still get 110.
      captionWidth = std::max(
          captionWidth, ui::textMetrics().width(label->text().value_or(""), label->font()) + 8);
    }
  }
  CGFloat y = 10;
  if (titleLbl) {
    // The title line is at least 2 points taller than a value line.
    const CGFloat height = lineHeight(titleLbl, line + 2);
    titleLbl->setFrame(CGRect(left, y, width, height));
    y += height + 4;
  }
  const auto row = [&](const Label& title, const Label& value) {
    if (title) title->setFrame(CGRect(left, y, captionWidth, line));
    if (value) value->setFrame(CGRect(left + captionWidth, y, width - captionWidth, line));
    y += line + 2;
  };
  row(unitNoTitleLbl, unitNoLbl);
  row(serialNoTitleLbl, serialNoLbl);
  // A hidden barcode stack takes no vertical space; configure hides it in offline mode.
  if (barcodeStackView && !barcodeStackView->isHidden()) {
    barcodeStackView->setFrame(CGRect(left, y, width, line));
    if (barcodeNoTitleLbl) barcodeNoTitleLbl->setFrame(CGRect(0, 0, captionWidth, line));
    if (barcodeNoLbl) barcodeNoLbl->setFrame(CGRect(captionWidth, 0, width - captionWidth, line));
    y += line + 2;
  }
  row(modelCodeTitleLbl, modelCodeLbl);
  row(statusTitleLbl, statusLbl);
  // The offline row takes space only while its label is visible; otherwise the mark shrinks to
  // zero size at the current y.
  if (offlineAvailabilityLbl && !offlineAvailabilityLbl->isHidden()) {
    const CGFloat markWidth = offlineAvailableViewWidthLayoutConstraint->constant();
    if (offlineAvailabilityView)
      offlineAvailabilityView->setFrame(CGRect(left, y, markWidth, line));
    // The label starts 4 points after the mark, which is 5 wide when the unit is kept offline.
    offlineAvailabilityLbl->setFrame(CGRect(left + markWidth + 4, y, width, line));
    y += line + 2;
  } else if (offlineAvailabilityView) {
    offlineAvailabilityView->setFrame(CGRect(left, y, 0, 0));
  }
  // The card is at least 74 tall before its 8 points of bottom padding, so the thumbnail (10 down,
  // 54 high) still fits when there are few rows.
  y = std::max<CGFloat>(y, 74) + 8;
  containerView->setFrame(CGRect(kInset, kInset / 2, cardWidth, y));
  // The cell is the card's height plus kInset, which leaves 5 points above the card and 5 below
  // it.
  setFrame(CGRect(frame().origin.x, frame().origin.y, frame().width(), y + kInset));
}

void EquipmentByCustCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Layout runs again after the table sizes the row, because layoutRows takes the card width from
  // bounds().
  layoutRows();
}

}  // namespace tallowmere
