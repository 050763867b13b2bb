/*
 * Builds, fills and lays out the card for one unit, either for a unit's configuration (configure)
 * or for a rental order line (configureRentalLine). buildNib makes the views in code and keeps
 * several layout constraints whose constants serve as numbers that layoutCard reads back as sizes
 * and gaps. Both configure paths set those constants, the visibility and the texts, then call
 * sizeActionView, applyFonts and layoutCard in that order, so the action's height and the fonts
 * are final before anything is measured. Taps on the action view and changes of the rent-ready
 * switch go to the handlers stored by the last configure, along with its record.
 */
#include "app/equipment/EquipmentByUnitCell.h"

#include <algorithm>
#include <utility>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/equipment/ConfigurationValue.h"
#include "app/equipment/EquipmentCardStyle.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CardColumns.h"
#include "app/ui/CellNib.h"
#include "app/ui/Presenters.h"
#include "app/ui/ScreenExtensions.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;
using ui::UILabel;
using Cell = EquipmentByUnitCell;
using LabelMember = Cell::Label Cell::*;

constexpr CGFloat kCardInset = 10;
constexpr CGFloat kDesignWidth = 375;
constexpr CGFloat kCardWidth = kDesignWidth - 2 * kCardInset;
constexpr CGFloat kPadding = 12;
// Two columns, with padding on both sides and between them: (355 - 36) / 2 = 159.5 at the design
// width. layoutCard works this out again from the real card width.
constexpr CGFloat kColumn = (kCardWidth - 3 * kPadding) / 2;
constexpr CGFloat kTitleHeight = 18;
constexpr CGFloat kSwitchWidth = 80;
constexpr CGFloat kSwitchHeight = 30;
constexpr CGFloat kSwitchFontSize = 14;
constexpr const char* kSyncInProgress =
    "Offline data sync it is in progress. Please try after again after sometime";

struct TitleText {
  LabelMember label;
  const char* key;
  const char* defaultText;
};

// Caption texts set once in awakeFromNib. configureRentalLine overwrites the ownership caption,
// and configure leaves captions as they are.
constexpr TitleText kTitles[] = {
    {&Cell::equipmentTypeTitleLbl, "Type", "Type"},
    {&Cell::rentReadyLbl, "RentReady", "Rent Ready"},
    {&Cell::actionLbl, "Action", "Action"},
    {&Cell::serialNoTitleLbl, "SerialNumber", "Serial #"},
    {&Cell::unitNoTitleLbl, "UnitNumber", "Unit #"},
    {&Cell::barcodeNoTitleLbl, "BarcodeNumber", "Barcode #"},
    {&Cell::ownershipStatusTitleLbl, "OwnershipStatus", "Ownership Status"},
    {&Cell::physicalStatusTitleLbl, "PhysicalStatus", "Physical Status"},
    {&Cell::modelDescTitleLbl, "ModelCodeAndDescription", "Model Code and Description"},
    {&Cell::manufacturerDescTitleLbl, "ManufacturerCodeAndDescription",
     "Manufacturer Code and Description"},
    {&Cell::productCategoryDescTitleLbl, "ProductCategoryDescription",
     "Product Category Description"},
};

// The captions, plus the rent-ready and action captions, are rescaled to 14 points, and the values
// below to 16, by applyFonts on both configure paths.
constexpr LabelMember kSize14[] = {
    &Cell::equipmentTypeTitleLbl,
    &Cell::modelDescTitleLbl,
    &Cell::manufacturerDescTitleLbl,
    &Cell::productCategoryDescTitleLbl,
    &Cell::unitNoTitleLbl,
    &Cell::serialNoTitleLbl,
    &Cell::barcodeNoTitleLbl,
    &Cell::ownershipStatusTitleLbl,
    &Cell::physicalStatusTitleLbl,
    &Cell::rentReadyLbl,
    &Cell::actionLbl,
    &Cell::productLineTitleLbl,
};

constexpr LabelMember kSize16[] = {
    &Cell::equipmentTypeLbl,       &Cell::modelDescLbl,       &Cell::manufacturerDescLbl,
    &Cell::productCategoryDescLbl, &Cell::unitNoLbl,          &Cell::serialNoLbl,
    &Cell::barcodeNoLbl,           &Cell::ownershipStatusLbl, &Cell::physicalStatusLbl,
    &Cell::productLineLbl,
};

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// A missing outlet is skipped, so every text write also works when a label was never built.
void setText(const Cell::Label& label, const std::string& text) {
  if (label) label->setText(text);
}

std::shared_ptr<UILabel> addLabel(ui::NibBuilder& nib, ui::UIView& parent, const char* font,
                                  CGFloat size) {
  auto label = nib.make<UILabel>(CGRect(0, 0, kColumn, kTitleHeight));
  label->setFont(Utils::font(font, size));
  // Unlimited lines: layoutCard measures each text at its column width, so long values wrap rather
  // than being cut.
  label->setNumberOfLines(0);
  parent.addSubview(label);
  return label;
}

std::vector<std::shared_ptr<ui::UIView>> buildNib(ui::NibBuilder& nib, ui::UIResponder*) {
  auto cell = nib.make<Cell>();
  cell->setFrame(CGRect(0, 0, kDesignWidth, 330));
  cell->setBackgroundColor(ui::UIColor::clear());
  auto card = nib.make<ui::UIView>(CGRect(kCardInset, kCardInset / 2, kCardWidth, 320));
  card->setBackgroundColor(ui::UIColor::white());
  cell->contentView()->addSubview(card);
  cell->containerView = card;
  const auto pair = [&](LabelMember title, LabelMember value) {
    (*cell).*title = addLabel(nib, *card, helveticaFontName, 14);
    (*cell).*value = addLabel(nib, *card, helveticaBoldFontName, 16);
  };
  pair(&Cell::equipmentTypeTitleLbl, &Cell::equipmentTypeLbl);
  pair(&Cell::modelDescTitleLbl, &Cell::modelDescLbl);
  pair(&Cell::manufacturerDescTitleLbl, &Cell::manufacturerDescLbl);
  pair(&Cell::productCategoryDescTitleLbl, &Cell::productCategoryDescLbl);
  pair(&Cell::unitNoTitleLbl, &Cell::unitNoLbl);
  pair(&Cell::serialNoTitleLbl, &Cell::serialNoLbl);
  // A vertical stack holds the barcode caption above its value, so the pair hides as one view in
  // offline mode.
  auto barcode = nib.make<ui::UIStackView>(CGRect(kPadding, 0, kColumn, 2 * kTitleHeight));
  barcode->setAxis(ui::UIStackView::Axis::vertical);
  card->addSubview(barcode);
  cell->barcodeStackView = barcode;
  cell->barcodeNoTitleLbl = addLabel(nib, *barcode, helveticaFontName, 14);
  cell->barcodeNoLbl = addLabel(nib, *barcode, helveticaBoldFontName, 16);
  pair(&Cell::ownershipStatusTitleLbl, &Cell::ownershipStatusLbl);
  pair(&Cell::physicalStatusTitleLbl, &Cell::physicalStatusLbl);
  pair(&Cell::productLineTitleLbl, &Cell::productLineLbl);
  cell->availableOffline = addLabel(nib, *card, helveticaFontName, 12);

  cell->rentReadyLbl = addLabel(nib, *card, helveticaFontName, 14);
  // The switch is made directly with the interface-file tag rather than through nib.make, then
  // added to the card like the other views.
  auto rentReady = std::make_shared<LabelSwitch>(LabelSwitch::FromInterfaceFile{});
  rentReady->setFrame(CGRect(kPadding, 0, kSwitchWidth, kSwitchHeight));
  card->addSubview(rentReady);
  cell->rentReadyStatusSwitch = rentReady;
  auto action = nib.make<ui::UIView>(CGRect(0, 0, 120, 36));
  card->addSubview(action);
  cell->actionView = action;
  auto actionTitle = addLabel(nib, *action, helveticaFontName, 14);
  actionTitle->setTextAlignment(ui::NSTextAlignment::center);
  actionTitle->setTextColor(palette::themeBlue);
  cell->actionLbl = actionTitle;

  using Attribute = ui::NSLayoutConstraint::Attribute;
  // These constraints serve as stored numbers: the action's width and height, the gaps above the
  // product line's caption and value, the gap below the offline mark, and the allowance for the
  // bottom row. layoutCard or sizeActionView reads each one.
  cell->actionButtonWidthLayoutConstraint = layoutConstant(action, Attribute::width, 120);
  cell->actionButtonHeightLayoutConstraint = layoutConstant(action, Attribute::height, 36);
  cell->productLineTitleTopLayoutConstraint =
      layoutConstant(cell->productLineTitleLbl.get(), Attribute::top, 10);
  cell->productLineDescTopLayoutConstraint =
      layoutConstant(cell->productLineLbl.get(), Attribute::top, 4);
  cell->ownershipStackViewBottomLayoutConstraint = layoutConstant(card, Attribute::bottom, 15);
  cell->unitBottomConstraints = layoutConstant(card, Attribute::bottom, 70);
  return {cell};
}

}  // namespace

std::shared_ptr<ui::UINib> EquipmentByUnitCell::nib() {
  return registeredNib(identifier, buildNib);
}

EquipmentByUnitCell::EquipmentByUnitCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {
  setSelectionStyle(SelectionStyle::none);
}

void EquipmentByUnitCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  for (const auto& title : kTitles)
    setText(this->*title.label, localized(title.key, title.defaultText));
  if (rentReadyStatusSwitch) {
    // The card's text size, so the switch is no taller than its row.
    rentReadyStatusSwitch->setFontSize(kSwitchFontSize);
    rentReadyStatusSwitch->setRText(localized("Off", "Off"));
    rentReadyStatusSwitch->setLText(localized("On", "On"));
    rentReadyStatusSwitch->setupLayout();
    // Applies the look of whichever side is current, so the switch draws consistently before
    // configure sets its state.
    rentReadyStatusSwitch->applyUIState(rentReadyStatusSwitch->curState() == LabelSwitchState::R
                                            ? rentReadyStatusSwitch->stateR()
                                            : rentReadyStatusSwitch->stateL());
  }
  if (availableOffline) {
    availableOffline->setText(localized("AvailableOffline", "Available offline"));
    availableOffline->setTextColor(offlineGreen);
    availableOffline->setFont(Utils::scaled(availableOffline->font(), 12));
  }
  if (containerView) {
    containerView->layer()->setCornerRadius(4);
    addShadow(*containerView, ui::UIColor::black(), 2, 2, 0.5F, 2);
  }
  if (actionView) {
    // The gesture's closure keeps only a weak pointer to the cell and does nothing once the cell
    // is gone.
    addTapGesture(*actionView, std::static_pointer_cast<void>(sharedView()),
                  [weak = std::weak_ptr<ui::UIView>(sharedView())](ui::UIGestureRecognizer&) {
                    if (const auto view = weak.lock()) {
                      static_cast<EquipmentByUnitCell&>(*view).actionViewTapAction();
                    }
                  });
  }
}

// Turns interaction back on and restores full opacity, because configureRentalLine may have dimmed
// the action on a reused cell.
void EquipmentByUnitCell::styleActionView() {
  if (!actionView) return;
  actionView->layer()->setBorderColor(palette::themeBlue);
  actionView->layer()->setBorderWidth(1);
  actionView->layer()->setCornerRadius(18);
  actionView->setUserInteractionEnabled(true);
  actionView->setAlpha(1);
}

void EquipmentByUnitCell::configure(const ConfigurationInfo& info, bool isAvailableOffline,
                                    ActionHandler action, RentReadyHandler changeRentReadyStatus) {
  configurationInfo = info;
  actionHandler = std::move(action);
  changeRentReadyStatusHandler = std::move(changeRentReadyStatus);
  styleActionView();

  setText(equipmentTypeLbl, orNotAvailable(info.equipmentType));
  setText(modelDescLbl, orNotAvailable(info.modelCode) + " / " + orNotAvailable(info.modelDesc));
  setText(manufacturerDescLbl,
          orNotAvailable(info.manufacturer) + " / " + orNotAvailable(info.manufacturerDesc));
  setText(productCategoryDescLbl, orNotAvailable(info.productCategoryDesc));
  setText(unitNoLbl, orNotAvailable(info.unitNo));
  setText(serialNoLbl, orNotAvailable(info.serialNo));
  setText(barcodeNoLbl, orNotAvailable(info.barcodeNo));
  if (serialNoLbl) serialNoLbl->setTextColor(ui::UIColor::black());
  setText(ownershipStatusLbl, orNotAvailable(info.fleetStatus));
  setText(physicalStatusLbl, orNotAvailable(info.physicalStatus));

  // The product line gaps drop to 0 unless the line is shown, so layoutCard adds no space for it.
  productLineTitleTopLayoutConstraint->setConstant(0);
  productLineDescTopLayoutConstraint->setConstant(0);
  if (fillProductLine(info.productLine)) {
    productLineTitleTopLayoutConstraint->setConstant(10);
    productLineDescTopLayoutConstraint->setConstant(4);
  }

  if (auto& rentReady = rentReadyStatusSwitch; rentReady) {
    rentReady->setDelegate(std::shared_ptr<LabelSwitchDelegate>(
        std::static_pointer_cast<EquipmentByUnitCell>(sharedView())));
    // Each configure starts the switch on L, so a reused cell keeps nothing of the last unit's
    // state.
    rentReady->setCurState(LabelSwitchState::L);
    if (info.rentReady.empty()) {
      rentReady->setUserInteractionEnabled(false);
    } else {
      // Only units of type "Model" whose rent-ready code is neither "0" nor "3" can be toggled;
      // codes "1" and "4" start on R. An empty code leaves the switch on L and fixed.
      rentReady->setUserInteractionEnabled(info.equipmentType == "Model" && info.rentReady != "0" &&
                                           info.rentReady != "3");
      if (info.rentReady == "1" || info.rentReady == "4") {
        rentReady->setCurState(LabelSwitchState::R);
      }
    }
    rentReady->setCircleShadow(true);
    rentReady->setFullSizeTapEnabled(true);
    rentReady->layer()->setBorderWidth(1);
    rentReady->layer()->setBorderColor(palette::themeBlue);
  }
  if (unitNoLbl) unitNoLbl->setTextColor(ui::UIColor::black());
  showOfflineMark(isAvailableOffline);

  auto& manager = AppManager::shared();
  const auto showRentReady = [this](bool shown) {
    if (rentReadyStatusSwitch) rentReadyStatusSwitch->setHidden(!shown);
    if (rentReadyLbl) rentReadyLbl->setHidden(!shown);
  };
  // Offline mode hides rent ready and the barcode, and shows the action only for a unit kept
  // offline; online, the action depends on the PerformActions permission.
  if (manager.isOfflineMode()) {
    showRentReady(false);
    unitBottomConstraints->setConstant(10);
    if (barcodeStackView) barcodeStackView->setHidden(true);
    if (actionView) actionView->setHidden(!isAvailableOffline);
  } else {
    showRentReady(true);
    if (barcodeStackView) barcodeStackView->setHidden(false);
    unitBottomConstraints->setConstant(70);
    if (actionView) actionView->setHidden(!manager.isActivityAuthorized("PerformActions"));
    // When an AutoUpdateRentReady row exists, rent ready is hidden only if the row's value is
    // exactly "true". A row with no value compares unequal, so rent ready stays shown, and with no
    // row at all it stays shown too.
    if (const auto autoUpdate = firstConfigurationValue("AutoUpdateRentReady")) {
      showRentReady(*autoUpdate != "true");
    }
  }
  // Order matters here: the action's height and the fonts must be final before layoutCard
  // measures.
  sizeActionView();
  applyFonts();
  if (ownershipStatusLbl) {
    // Ownership status gets the regular face at 16 here and the bold face in configureRentalLine,
    // set after applyFonts has rescaled it.
    ownershipStatusLbl->setFont(Utils::scaledFont(helveticaFontName, 16));
  }
  layoutCard();
}

void EquipmentByUnitCell::configureRentalLine(const RentalOrderLines& line,
                                              const std::string& unitNo, bool isAvailableOffline,
                                              RentalActionHandler rentalAction) {
  rentalConfigurationInfo = line;
  rentalActionHandler = std::move(rentalAction);
  styleActionView();
  // An activity numbered 0 among the line's activities dims and disables the action; otherwise
  // styleActionView has just enabled it.
  if (actionView && line.activityInfo &&
      std::any_of(line.activityInfo->begin(), line.activityInfo->end(),
                  [](const ActivityInfo& activity) { return activity.activityNo == 0; })) {
    actionView->setUserInteractionEnabled(false);
    actionView->setAlpha(0.5);
  }
  setText(ownershipStatusTitleLbl, localized("RentalLineStatus", "Rental Line Status"));
  setText(equipmentTypeLbl, orNotAvailable(line.itemType));
  setText(modelDescLbl, orNotAvailable(line.model) + " / " + orNotAvailable(line.modelDesc));
  setText(manufacturerDescLbl,
          orNotAvailable(line.manufacturer) + " / " + orNotAvailable(line.manufacturerDesc));
  setText(productCategoryDescLbl, orNotAvailable(line.productCategoryDesc));
  setText(unitNoLbl, orNotAvailable(line.stockNo));
  setText(serialNoLbl, orNotAvailable(line.serialNo));
  setText(barcodeNoLbl, orNotAvailable(line.barcodeNo));
  setText(ownershipStatusLbl, orNotAvailable(line.lineStatus));
  setText(physicalStatusLbl, orNotAvailable(line.physicalStatus));

  // Compares the text shown, after orNotAvailable, with the unit number looked up. A match paints
  // the unit number red, and the serial number too when the line has one.
  const bool lookedUp = unitNoLbl && unitNoLbl->text().value_or("") == unitNo;
  if (unitNoLbl) unitNoLbl->setTextColor(lookedUp ? lookedUpRed : ui::UIColor::black());
  if (serialNoLbl) {
    serialNoLbl->setTextColor(lookedUp && !line.serialNo.empty() ? lookedUpRed
                                                                 : ui::UIColor::black());
  }
  fillProductLine(line.productLine);
  showOfflineMark(isAvailableOffline);

  auto& manager = AppManager::shared();
  const bool offline = manager.isOfflineMode();
  const bool mayAct = manager.isActivityAuthorized("PerformActions");
  if (rentReadyStatusSwitch) rentReadyStatusSwitch->setHidden(offline);
  if (rentReadyLbl) rentReadyLbl->setHidden(offline);
  // The action shows only with PerformActions, and offline it also needs the unit kept offline.
  // For example, offline and allowed but not kept offline: hidden.
  if (actionView) actionView->setHidden(!(offline ? isAvailableOffline : mayAct) || !mayAct);
  sizeActionView();
  applyFonts();
  if (ownershipStatusLbl) {
    ownershipStatusLbl->setFont(Utils::scaledFont(helveticaBoldFontName, 16));
  }
  layoutCard();
}

bool EquipmentByUnitCell::fillProductLine(const std::string& productLine) {
  setText(productLineTitleLbl, "");
  setText(productLineLbl, "");
  // Both labels are cleared first so a reused cell shows no stale product line. The line shows
  // only when the ShowProductLine switch is on and there is text.
  if (!configurationSwitchOn("ShowProductLine") || productLine.empty()) return false;
  setText(productLineTitleLbl, localized("ProductLine", "Product Line"));
  setText(productLineLbl, productLine);
  return true;
}

void EquipmentByUnitCell::showOfflineMark(bool isAvailableOffline) {
  // A visible offline mark gets 20 points below it instead of 15.
  ownershipStackViewBottomLayoutConstraint->setConstant(isAvailableOffline ? 20 : 15);
  if (availableOffline) availableOffline->setHidden(!isAvailableOffline);
}

void EquipmentByUnitCell::sizeActionView() {
  if (!actionLbl) return;
  // The label sits 8 points in on each side, so a width of 120 leaves 104 to wrap the caption in;
  // the height then adds the 16 back.
  const CGFloat width = actionButtonWidthLayoutConstraint->constant() - 16;
  const CGFloat height = Utils::heightForLabelText(localized("Action", "Action"),
                                                   Utils::scaled(actionLbl->font(), 14), width);
  actionButtonHeightLayoutConstraint->setConstant(height + 16);
}

void EquipmentByUnitCell::applyFonts() {
  for (const auto member : kSize14) {
    if (const auto& label = this->*member; label) label->setFont(Utils::scaled(label->font(), 14));
  }
  for (const auto member : kSize16) {
    if (const auto& label = this->*member; label) label->setFont(Utils::scaled(label->font(), 16));
  }
}

void EquipmentByUnitCell::layoutCard() {
  if (!containerView) return;
  // The card spans the row the table gave the cell (the design's width until then).
  const CGFloat rowWidth = frame().size.width > 0 ? frame().size.width : kDesignWidth;
  const CGFloat cardWidth = rowWidth - 2 * kCardInset;
  const CGFloat column = (cardWidth - 3 * kPadding) / 2;
  CGFloat y = kPadding;
  const auto place = [](const Label& label, CGFloat x, CGFloat top, CGFloat width) {
    // A missing or empty label gets no height, so its row shrinks to the fixed gaps.
    if (!label) return CGFloat{0};
    const auto text = label->text().value_or("");
    const auto height =
        text.empty() ? CGFloat{0} : Utils::heightForLabelText(text, label->font(), width);
    label->setFrame(CGRect(x, top, width, height));
    return height;
  };
  const CGFloat full = cardWidth - 2 * kPadding;
  const auto fullPair = [&](const Label& title, const Label& value) {
    y += place(title, kPadding, y, full) + 2;
    y += place(value, kPadding, y, full) + 8;
  };
  const auto columns = [&](const Label& leftTitle, const Label& leftValue, const Label& rightTitle,
                           const Label& rightValue) {
    const CGFloat right = 2 * kPadding + column;
    // A row is as tall as its taller side, so the left and right values start level.
    const CGFloat titles =
        std::max(place(leftTitle, kPadding, y, column), place(rightTitle, right, y, column)) + 2;
    y += titles;
    y += std::max(place(leftValue, kPadding, y, column), place(rightValue, right, y, column)) + 8;
  };
  // When pairsSideBySide accepts the card width, the four description pairs go in two columns;
  // otherwise each pair is stacked at full width.
  if (pairsSideBySide(cardWidth)) {
    columns(equipmentTypeTitleLbl, equipmentTypeLbl, modelDescTitleLbl, modelDescLbl);
    columns(manufacturerDescTitleLbl, manufacturerDescLbl, productCategoryDescTitleLbl,
            productCategoryDescLbl);
  } else {
    fullPair(equipmentTypeTitleLbl, equipmentTypeLbl);
    fullPair(modelDescTitleLbl, modelDescLbl);
    fullPair(manufacturerDescTitleLbl, manufacturerDescLbl);
    fullPair(productCategoryDescTitleLbl, productCategoryDescLbl);
  }
  columns(unitNoTitleLbl, unitNoLbl, serialNoTitleLbl, serialNoLbl);
  if (barcodeStackView && !barcodeStackView->isHidden()) {
    // The barcode labels are placed in the stack's own coordinates, with the value 2 points below
    // the caption.
    const CGFloat titleHeight = place(barcodeNoTitleLbl, 0, 0, column);
    const CGFloat valueHeight = place(barcodeNoLbl, 0, titleHeight + 2, column);
    barcodeStackView->setFrame(CGRect(kPadding, y, column, titleHeight + 2 + valueHeight));
    y += titleHeight + valueHeight + 10;
  }
  columns(ownershipStatusTitleLbl, ownershipStatusLbl, physicalStatusTitleLbl, physicalStatusLbl);
  if (productLineLbl && !productLineLbl->text().value_or("").empty()) {
    // The row above already added 8, so the gap above the caption comes out at the constant: 8 +
    // (10 - 8) = 10.
    y += productLineTitleTopLayoutConstraint->constant() - 8;
    y += place(productLineTitleLbl, kPadding, y, full);
    y += productLineDescTopLayoutConstraint->constant();
    y += place(productLineLbl, kPadding, y, full) + 8;
  } else {
    // The product line labels still get frames while empty, with zero height.
    place(productLineTitleLbl, kPadding, y, full);
    place(productLineLbl, kPadding, y, full);
  }
  if (availableOffline && !availableOffline->isHidden()) {
    y += place(availableOffline, kPadding, y, full);
  }
  // Without the offline mark, the gap after the status row totals 8 + (15 - 8) = 15; with the
  // mark, 20 - 8 = 12 follow its label.
  y += ownershipStackViewBottomLayoutConstraint->constant() - 8;

  // The rent-ready switch on the left, the action on the right.
  const bool switchShown = rentReadyStatusSwitch && !rentReadyStatusSwitch->isHidden() &&
                           rentReadyStatusSwitch->alpha() > 0;
  // The switch counts only while visible and not fully transparent; the action counts only while
  // visible.
  const bool actionShown = actionView && !actionView->isHidden();
  CGFloat bottomRow = 0;
  if (switchShown) {
    const CGFloat captionHeight = place(rentReadyLbl, kPadding, y, column);
    // At the size its texts need, so neither is cut.
    const auto size = rentReadyStatusSwitch->calculatedSize();
    rentReadyStatusSwitch->setFrame(
        CGRect(kPadding, y + captionHeight + 4, size.width, size.height));
    bottomRow = captionHeight + 4 + size.height;
  }
  if (actionShown) {
    const CGFloat width = actionButtonWidthLayoutConstraint->constant();
    const CGFloat height = actionButtonHeightLayoutConstraint->constant();
    // Beside the switch, the action's bottom lines up with the switch's bottom; on its own, the
    // action starts at y.
    const CGFloat top = switchShown ? y + bottomRow - height : y;
    actionView->setFrame(CGRect(cardWidth - kPadding - width, top, width, height));
    if (actionLbl) actionLbl->setFrame(CGRect(8, 8, width - 16, height - 16));
    bottomRow = std::max(bottomRow, height);
  }
  if (bottomRow > 0) {
    // The two terms always add up to bottomRow. With the constant at 70 and a 36-high action: 36 +
    // 0; with an 82-high row: 70 + 12.
    y += std::min(bottomRow, unitBottomConstraints->constant()) +
         std::max<CGFloat>(0, bottomRow - unitBottomConstraints->constant());
  }
  y += kPadding;
  containerView->setFrame(CGRect(kCardInset, kCardInset / 2, cardWidth, y));
  // The cell takes the row's width and the card's height plus kCardInset, which leaves 5 points
  // above the card and 5 below it.
  setFrame(CGRect(frame().origin.x, frame().origin.y, rowWidth, y + kCardInset));
}

void EquipmentByUnitCell::actionViewTapAction() {
  // While an offline sync runs, a tap only shows an alert on the top view controller and calls no
  // handler; the event is logged either way.
  if (AppManager::shared().offlineSyncInProgress) {
    const auto window = ui::UIApplication::shared().keyWindow();
    if (const auto top = topViewController(window ? window->rootViewController() : nullptr)) {
      showAlert(top, "", kSyncInProgress, [](ui::UIAlertAction&) {});
    }
  } else if (configurationInfo) {
    // Reached only when no sync runs; a configured unit comes before a rental line when both were
    // set on this cell.
    if (actionHandler) actionHandler(configurationInfo);
  } else if (rentalConfigurationInfo && rentalActionHandler) {
    rentalActionHandler(rentalConfigurationInfo);
  }
  LogManager::shared().logUserEvent("Equipment By Unit Action Selected");
}

void EquipmentByUnitCell::switchStateChanged(LabelSwitch& sender) {
  // Rental line cells ignore switch changes. R counts as on.
  if (!configurationInfo) return;
  const bool isOn = sender.curState() == LabelSwitchState::R;
  if (changeRentReadyStatusHandler) changeRentReadyStatusHandler(configurationInfo, isOn);
  analyticsService().logEvent("RentReadySelected", "UnitConfiguration");
  LogManager::shared().logUserEvent(isOn ? "Rent Ready Option enabled"
                                         : "Rent Ready Option disabled");
}

}  // namespace tallowmere
