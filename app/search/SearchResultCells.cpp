/*
 * Builds the unit and customer search-result cards in code and lays them out by hand. Each nib
 * puts a white card inside the row, with a thumbnail and a right-edge offline mark from makeCard.
 * configure fills the labels, sets the thumbnail and mark widths through their constraints and
 * asks for layout. layoutSubviews stretches the card with placeCard and places the labels from
 * unitRows or customerRows. fittingSize runs the same row calculation without moving views, so the
 * height it reports matches the layout; highlight redraws one value with the search text marked.
 */
#include "app/search/SearchResultCells.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/ImageHTTPService.h"
#include "app/ui/Palette.h"
#include "app/ui/SearchHighlight.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIStackView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;
using ui::NibBuilder;
using Views = std::vector<std::shared_ptr<ui::UIView>>;
using Attribute = ui::NSLayoutConstraint::Attribute;

constexpr CGFloat kThumbnailSide = 54;
constexpr CGFloat kMarkWidth = 5;
constexpr CGFloat kLine = 20;
constexpr CGFloat kTitleWidth = 96;
constexpr CGFloat kCaptionGap = 8;
// Minimum row heights; fittingSize returns more when the rows need it.
constexpr CGFloat kUnitCellHeight = 150;
constexpr CGFloat kCustomerCellHeight = 96;
constexpr CGFloat kCardMargin = 12;  // the row's height beyond the card's

std::string text(const char* key, const char* fallback) {
  return CoreDataManager::shared().localizedText(key, fallback);
}

std::string orNotAvailable(const std::string& value) { return value.empty() ? "N/A" : value; }

std::shared_ptr<ui::UILabel> label(NibBuilder& nib, ui::UIView& parent, bool bold = false) {
  // Labels start 100 wide and one line high; Rows gives them their real frames during layout. Bold
  // means the 14-point title font; otherwise the label is 12 points.
  auto made = nib.make<ui::UILabel>(CGRect(0, 0, 100, kLine));
  made->setFont(Utils::font(bold ? helveticaBoldFontName : helveticaFontName, bold ? 14 : 12));
  parent.addSubview(made);
  return made;
}

// A width the cell's code reads to place the view (the stack view, too, keeps to it). Just
// below required: the frame code gives the view decides, so the two never conflict.
std::shared_ptr<ui::NSLayoutConstraint> widthConstraint(const std::shared_ptr<ui::UIView>& view,
                                                        CGFloat width) {
  auto constraint =
      ui::NSLayoutConstraint::make(view, Attribute::width, ui::NSLayoutConstraint::Relation::equal,
                                   nullptr, Attribute::notAnAttribute, 1, width);
  constraint->setPriority(ui::NSLayoutConstraint::requiredPriority - 1);
  view->addConstraint(constraint);
  return constraint;
}

// The card both result cells lie on: container, thumbnail and offline mark, connected to the
// cell's outlets of the same names; returns the container.
template <class Cell>
ui::UIView& makeCard(NibBuilder& nib, Cell& cell, CGFloat height) {
  // The card is inset 12 points left and right and 6 points top and bottom. In the 375-point
  // design it is 351 wide and height−12 high, which is what kCardMargin and placeCard assume.
  cell.setFrame(CGRect(0, 0, 375, height));
  cell.setSelectionStyle(ui::UITableViewCell::SelectionStyle::none);
  auto container = nib.make<ui::UIView>(CGRect(12, 6, 351, height - 12));
  container->setBackgroundColor(ui::UIColor::white());
  cell.contentView()->addSubview(container);
  auto thumbnail = nib.make<ui::UIImageView>(CGRect(8, 8, kThumbnailSide, kThumbnailSide));
  thumbnail->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  container->addSubview(thumbnail);
  // The mark hugs the card's right edge at full card height; placeCard recomputes it from the
  // width constraint.
  auto mark = nib.make<ui::UIView>(CGRect(351 - kMarkWidth, 0, kMarkWidth, height - 12));
  container->addSubview(mark);
  cell.containerView = container;
  cell.thumbnailImageView = thumbnail;
  cell.thumbnailImageViewWidthConstraint = widthConstraint(thumbnail, kThumbnailSide);
  cell.offlineAvailabilityView = mark;
  cell.offlineAvailableViewWidthLayoutConstraint = widthConstraint(mark, kMarkWidth);
  // The offline label gets no frame here; the row calculations place it below the other rows while
  // it is visible.
  cell.offlineAvailabilityLbl = label(nib, *container);
  cell.offlineAvailabilityLbl->setTextAlignment(ui::NSTextAlignment::right);
  return *container;
}

// Where the text starts: right of the thumbnail while it has a width.
CGFloat textLeft(const Outlet<ui::NSLayoutConstraint>& thumbnailWidth) {
  // Example: a 54-point thumbnail puts the text at 70; a hidden thumbnail (width 0) or a missing
  // constraint puts it at 8.
  const CGFloat width = thumbnailWidth ? thumbnailWidth->constant() : 0;
  return width > 0 ? 16 + width : 8;
}

// The card across the row (the table makes the row as wide as itself), then the thumbnail and
// mark frames from their width constraints.
void placeCard(ui::UIView& container, const Outlet<ui::UIImageView>& thumbnail,
               const Outlet<ui::NSLayoutConstraint>& thumbnailWidth, const Outlet<ui::UIView>& mark,
               const Outlet<ui::NSLayoutConstraint>& markWidth) {
  // Keeps the card's left and top insets equal on the right and bottom: a 768×172 row with the
  // card at (12, 6) makes the card 744×160. Without a superview the frame stays as it is.
  if (const auto row = container.superview()) {
    const auto frame = container.frame();
    container.setFrame(CGRect(frame.minX(), frame.minY(), row->bounds().width() - 2 * frame.minX(),
                              row->bounds().height() - 2 * frame.minY()));
  }
  const auto bounds = container.bounds();
  if (thumbnail && thumbnailWidth) {
    // The height stays 54 even when the width is 0, so a hidden thumbnail simply takes no width.
    thumbnail->setFrame(CGRect(8, 8, thumbnailWidth->constant(), kThumbnailSide));
  }
  if (mark && markWidth) {
    const CGFloat width = markWidth->constant();
    mark->setFrame(CGRect(bounds.width() - width, 0, width, bounds.height()));
  }
}

void setCardLook(ui::UIView& container) {
  container.layer()->setCornerRadius(4);
  addShadow(container, ui::UIColor::black(), 2, 2, 0.5, 2);
}

void showThumbnail(bool show, const std::string& url, const Outlet<ui::UIImageView>& imageView,
                   const Outlet<ui::NSLayoutConstraint>& width, ui::UIView& cell) {
  // A width of 0 both hides the thumbnail and, through textLeft, moves the text left. The cell is
  // marked for layout so placeCard and the rows see the change.
  if (width) width->setConstant(show ? kThumbnailSide : 0);
  cell.setNeedsLayout();
  if (!imageView) return;
  if (show) {
    ImageHTTPService::loadThumbnail(url, imageView.get());
  } else {
    // Clearing the image keeps a reused cell from showing a previous result's picture.
    imageView->setImage(nullptr);
  }
}

// Only "Available offline" is ever visible; the mark's colour says either way.
void showOfflineMark(bool availableOffline, const Outlet<ui::UILabel>& label,
                     const Outlet<ui::UIView>& mark, const Outlet<ui::NSLayoutConstraint>& width) {
  const auto colour =
      availableOffline ? palette::availableOfflineGreen : palette::notAvailableOfflineRed;
  if (label) {
    label->setText(availableOffline ? text("AvailableOffline", "Available offline")
                                    : text("NotAvailableOffline", "Not available offline"));
    label->setTextColor(colour);
    // The text is set either way, but the label stays hidden unless the item is available offline.
    // The row calculations also skip its line while it is hidden.
    label->setHidden(!availableOffline);
  }
  if (mark) mark->setBackgroundColor(colour);
  if (width) width->setConstant(availableOffline ? kMarkWidth : 0);
}

void scaleFont(const Outlet<ui::UILabel>& label, CGFloat size) {
  if (label) label->setFont(Utils::scaled(label->font(), size));
}

// The label shows `field` with the first occurrence of `searchText` on yellow.
void showHighlighted(ui::UILabel& label, const std::string& field, const std::string& searchText) {
  label.setBackgroundColor(ui::UIColor::white());
  label.setText(field);
  label.setAttributedText(highlightedText(field, searchText));
}

std::string withPlainApostrophes(std::string text) {
  static const std::string typographic = "\xE2\x80\x99";
  // The search resumes at the replaced position; the one-byte replacement cannot start a new
  // match, so the loop ends.
  for (auto at = text.find(typographic); at != std::string::npos; at = text.find(typographic, at)) {
    text.replace(at, typographic.size(), "'");
  }
  return text;
}

// A line as high as its label's font needs, at least the design's line.
CGFloat lineHeight(const Outlet<ui::UILabel>& label) {
  // Example: a scaled font with a line height of 23.4 gives 24; any font under 20 gives 20, and a
  // missing label also counts as 20.
  return label ? std::max(kLine, std::ceil(label->font().lineHeight())) : kLine;
}

// The caption column: the design's width, or what the widest caption needs (a pad's fonts).
CGFloat captionWidth(std::initializer_list<const Outlet<ui::UILabel>*> captions) {
  // Each present caption's text width plus the 8-point gap competes with 96. Absent labels are
  // skipped, and a label with no text measures as empty. Example: a caption measuring 101.3 gives
  // 109.3, which rounds up to 110.
  CGFloat width = kTitleWidth;
  for (const auto* caption : captions) {
    if (!*caption) continue;
    width = std::max(
        width,
        ui::textMetrics().width((*caption)->text().value_or(""), (*caption)->font()) + kCaptionGap);
  }
  return std::ceil(width);
}

// Where the rows of a card go, top down; `height` is the card's.
struct Rows {
  // Frames are collected first and set only by apply, so fittingSize can measure a card's height
  // without touching the views.
  std::vector<std::pair<ui::UIView*, CGRect>> frames;
  CGFloat height = 0;

  void line(const Outlet<ui::UILabel>& label, CGFloat left, CGFloat& top, CGFloat right) {
    const CGFloat height = lineHeight(label);
    if (label) frames.emplace_back(label.get().get(), CGRect(left, top, right - left, height));
    // Top advances by the design's line height even when the outlet is missing.
    top += height;
  }
  // A caption and its value on one line.
  void pair(const Outlet<ui::UILabel>& title, const Outlet<ui::UILabel>& value, CGFloat left,
            CGFloat caption, CGFloat& top, CGFloat right) {
    // Caption and value share the taller of their two line heights, so they stay on the same row.
    const CGFloat height = std::max(lineHeight(title), lineHeight(value));
    if (title) frames.emplace_back(title.get().get(), CGRect(left, top, caption, height));
    if (value) {
      frames.emplace_back(value.get().get(),
                          CGRect(left + caption, top, right - left - caption, height));
    }
    top += height;
  }
  void apply() const {
    for (const auto& [view, frame] : frames) view->setFrame(frame);
  }
};

CGFloat unitCaptionWidth(const SearchResultCell& cell) {
  // All five unit captions share one column width, so every value starts at the same x.
  return captionWidth({&cell.unitNoTitleLbl, &cell.serialNoTitleLbl, &cell.barcodeNoTitlelbl,
                       &cell.statusTitleLbl, &cell.modelCodeTitleLbl});
}

// The unit card's rows at a card width.
Rows unitRows(const SearchResultCell& cell, CGFloat cardWidth) {
  Rows rows;
  const CGFloat left = textLeft(cell.thumbnailImageViewWidthConstraint);
  const CGFloat right = cardWidth - 12;
  const CGFloat caption = unitCaptionWidth(cell);
  // At default fonts the title runs from 8 to 28, then a 4-point gap, then pairs of 20 each. With
  // the barcode row hidden and no offline line, the last pair ends at 112 and the card needs 120.
  // With both, it ends at 152 and the card needs 160.
  CGFloat top = 8;
  rows.line(cell.titleLbl, left, top, right);
  top += 4;
  rows.pair(cell.unitNoTitleLbl, cell.unitNoLbl, left, caption, top, right);
  rows.pair(cell.serialNoTitleLbl, cell.serialNoLbl, left, caption, top, right);
  // The barcode's caption and value sit in the stack view, so the stack gets one frame and
  // arranges the two itself. A stack that configure hid in offline mode takes no row.
  if (cell.barcodeStackView && !cell.barcodeStackView->isHidden()) {
    const CGFloat height =
        std::max(lineHeight(cell.barcodeNoTitlelbl), lineHeight(cell.barcodeNoLbl));
    rows.frames.emplace_back(cell.barcodeStackView.get().get(),
                             CGRect(left, top, right - left, height));
    top += height;
  }
  rows.pair(cell.statusTitleLbl, cell.statusLbl, left, caption, top, right);
  rows.pair(cell.modelCodeTitleLbl, cell.modelCodeLbl, left, caption, top, right);
  if (cell.offlineAvailabilityLbl && !cell.offlineAvailabilityLbl->isHidden()) {
    rows.line(cell.offlineAvailabilityLbl, left, top, right);
  }
  rows.height = top + 8;
  return rows;
}

// The customer card's rows at a card width.
Rows customerRows(const CustSearchResultCell& cell, CGFloat cardWidth) {
  Rows rows;
  const CGFloat left = textLeft(cell.thumbnailImageViewWidthConstraint);
  const CGFloat right = cardWidth - 12;
  CGFloat top = 8;
  rows.line(cell.titleLbl, left, top, right);
  top += 4;
  // The customer card has a single caption, so its column is sized from that one label.
  rows.pair(cell.custIdTitleLbl, cell.custIdLbl, left, captionWidth({&cell.custIdTitleLbl}), top,
            right);
  top += 4;
  if (cell.offlineAvailabilityLbl && !cell.offlineAvailabilityLbl->isHidden()) {
    rows.line(cell.offlineAvailabilityLbl, left, top, right);
  }
  // At default fonts: 8 + 20 + 4 + 20 + 4 = 56, and a visible offline line brings it to 76. Adding
  // 8 gives 84, and with the 12-point margin that is exactly the 96 of kCustomerCellHeight.
  rows.height = top + 8;
  return rows;
}

}  // namespace

// --- Unit ---

std::shared_ptr<ui::UINib> SearchResultCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, ui::UIResponder*) {
    auto cell = nib.make<SearchResultCell>();
    auto& box = makeCard(nib, *cell, kUnitCellHeight);
    cell->titleLbl = label(nib, box, true);
    cell->unitNoTitleLbl = label(nib, box);
    cell->unitNoLbl = label(nib, box);
    cell->serialNoTitleLbl = label(nib, box);
    cell->serialNoLbl = label(nib, box);
    // The barcode caption and value live in a stack view. The caption's width constraint starts at
    // 96 and is reset in layoutSubviews to the shared caption column.
    auto barcode = nib.make<ui::UIStackView>(CGRect(0, 0, 300, kLine));
    box.addSubview(barcode);
    cell->barcodeStackView = barcode;
    cell->barcodeNoTitlelbl = label(nib, *barcode);
    cell->barcodeNoLbl = label(nib, *barcode);
    barcode->addArrangedSubview(cell->barcodeNoTitlelbl.get());
    barcode->addArrangedSubview(cell->barcodeNoLbl.get());
    widthConstraint(cell->barcodeNoTitlelbl.get(), kTitleWidth);
    cell->statusTitleLbl = label(nib, box);
    cell->statusLbl = label(nib, box);
    cell->modelCodeTitleLbl = label(nib, box);
    cell->modelCodeLbl = label(nib, box);
    return Views{cell};
  });
}

void SearchResultCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  if (modelCodeTitleLbl) modelCodeTitleLbl->setText(text("ModelMfg", "Model / Mfg"));
  if (unitNoTitleLbl) unitNoTitleLbl->setText(text("UnitNo", "Unit #"));
  if (serialNoTitleLbl) serialNoTitleLbl->setText(text("Serial", "Serial #"));
  if (barcodeNoTitlelbl) barcodeNoTitlelbl->setText(text("Barcode", "Barcode #"));
  if (statusTitleLbl) statusTitleLbl->setText(text("Status", "Status"));
}

void SearchResultCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (!containerView) return;
  // The card is stretched first so the rows are computed against its current width.
  placeCard(*containerView, thumbnailImageView, thumbnailImageViewWidthConstraint,
            offlineAvailabilityView, offlineAvailableViewWidthLayoutConstraint);
  unitRows(*this, containerView->bounds().width()).apply();
  // The barcode's caption lines up with the others.
  if (barcodeNoTitlelbl) {
    // The constraint found here is the one nib() added. Resetting it on every layout follows
    // caption-width changes from font scaling.
    for (const auto& constraint : barcodeNoTitlelbl->constraints()) {
      if (constraint->fixedConstant(*barcodeNoTitlelbl, Attribute::width)) {
        constraint->setConstant(unitCaptionWidth(*this));
      }
    }
  }
}

ui::CGSize SearchResultCell::fittingSize() const {
  const CGFloat width = frame().size.width;
  // The card width is the row width minus both 12-point insets, the same width placeCard gives the
  // card. Example: with default fonts and no offline line the card needs 120, giving 132, so the
  // 150 minimum wins.
  const CGFloat card = unitRows(*this, width - 2 * kCardMargin).height;
  return {width, std::max(kUnitCellHeight, card + kCardMargin)};
}

void SearchResultCell::configure(const AutoUnitNoDetails::EquipmentInfo& equipment,
                                 bool showThumbnail, bool availableOffline) {
  equipmentInfo = equipment;
  if (containerView) setCardLook(*containerView);
  // The title joins the model and manufacturer descriptions with a space even when either one is
  // empty.
  if (titleLbl) titleLbl->setText(equipment.modelDesc + " " + equipment.manufacturerDesc);
  if (unitNoLbl) unitNoLbl->setText(orNotAvailable(equipment.unitNo));
  if (serialNoLbl) serialNoLbl->setText(orNotAvailable(equipment.serialNo));
  if (barcodeNoLbl) barcodeNoLbl->setText(orNotAvailable(equipment.barcodeNo));
  if (statusLbl) statusLbl->setText(orNotAvailable(equipment.physicalStatus));
  if (modelCodeLbl) modelCodeLbl->setText(orNotAvailable(equipment.modelCode));
  tallowmere::showThumbnail(showThumbnail, equipment.thumbnail, thumbnailImageView,
                            thumbnailImageViewWidthConstraint, *this);
  showOfflineMark(availableOffline, offlineAvailabilityLbl, offlineAvailabilityView,
                  offlineAvailableViewWidthLayoutConstraint);
  // The barcode row is hidden whenever the app is offline, and unitRows then leaves no space for
  // it.
  if (barcodeStackView) barcodeStackView->setHidden(AppManager::shared().isOfflineMode());
  scaleFont(titleLbl, 14);
  for (const auto* small : {&unitNoTitleLbl, &unitNoLbl, &serialNoTitleLbl, &serialNoLbl,
                            &statusTitleLbl, &statusLbl, &modelCodeTitleLbl, &modelCodeLbl,
                            &offlineAvailabilityLbl, &barcodeNoTitlelbl, &barcodeNoLbl}) {
    scaleFont(*small, 12);
  }
  // Texts, fonts and the thumbnail and mark widths have all changed, so the next layout pass
  // reruns placeCard and the rows.
  setNeedsLayout();
}

void SearchResultCell::highlight(const std::string& searchText, SearchCriteriaOptions criterion) {
  // The serial number is the default. Unit number and barcode scan pick their own fields, and
  // every other criterion highlights the serial number.
  const Outlet<ui::UILabel>* label = &serialNoLbl;
  std::string AutoUnitNoDetails::EquipmentInfo::*field =
      &AutoUnitNoDetails::EquipmentInfo::serialNo;
  if (criterion == SearchCriteriaOptions::unitNo) {
    label = &unitNoLbl;
    field = &AutoUnitNoDetails::EquipmentInfo::unitNo;
  } else if (criterion == SearchCriteriaOptions::barcodeScan) {
    label = &barcodeNoLbl;
    field = &AutoUnitNoDetails::EquipmentInfo::barcodeNo;
  }
  if (!equipmentInfo || (*equipmentInfo).*field == "" || !*label) return;
  showHighlighted(**label, (*equipmentInfo).*field, searchText);
}

// --- Customer ---

std::shared_ptr<ui::UINib> CustSearchResultCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, ui::UIResponder*) {
    auto cell = nib.make<CustSearchResultCell>();
    auto& box = makeCard(nib, *cell, kCustomerCellHeight);
    cell->titleLbl = label(nib, box, true);
    cell->custIdTitleLbl = label(nib, box);
    cell->custIdLbl = label(nib, box);
    return Views{cell};
  });
}

void CustSearchResultCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  if (custIdTitleLbl) custIdTitleLbl->setText(text("CustomerID", "Customer ID") + " :");
}

void CustSearchResultCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (!containerView) return;
  placeCard(*containerView, thumbnailImageView, thumbnailImageViewWidthConstraint,
            offlineAvailabilityView, offlineAvailableViewWidthLayoutConstraint);
  customerRows(*this, containerView->bounds().width()).apply();
}

ui::CGSize CustSearchResultCell::fittingSize() const {
  const CGFloat width = frame().size.width;
  const CGFloat card = customerRows(*this, width - 2 * kCardMargin).height;
  return {width, std::max(kCustomerCellHeight, card + kCardMargin)};
}

void CustSearchResultCell::configure(const AutoCustNameDetails::CustomerInfo& customer,
                                     bool showThumbnail, bool availableOffline) {
  customerInfo = customer;
  if (containerView) setCardLook(*containerView);
  if (titleLbl) titleLbl->setText(customer.customerName);
  if (custIdLbl) custIdLbl->setText(customer.customerId);
  tallowmere::showThumbnail(showThumbnail, customer.thumbnail, thumbnailImageView,
                            thumbnailImageViewWidthConstraint, *this);
  showOfflineMark(availableOffline, offlineAvailabilityLbl, offlineAvailabilityView,
                  offlineAvailableViewWidthLayoutConstraint);
  scaleFont(titleLbl, 14);
  for (const auto* small : {&custIdTitleLbl, &custIdLbl, &offlineAvailabilityLbl}) {
    scaleFont(*small, 12);
  }
  setNeedsLayout();
}

void CustSearchResultCell::highlight(const std::string& searchText) {
  if (!titleLbl || !custIdLbl) return;
  titleLbl->setBackgroundColor(ui::UIColor::white());
  custIdLbl->setBackgroundColor(ui::UIColor::white());
  // Without a stored customer, both labels are emptied rather than left showing an earlier result.
  if (!customerInfo) {
    titleLbl->setText(std::nullopt);
    custIdLbl->setText(std::nullopt);
    return;
  }
  // The name and the search text both have their typographic apostrophes turned plain, so the two
  // are compared with the same apostrophe. The customer id is used as it is.
  showHighlighted(*titleLbl, withPlainApostrophes(customerInfo->customerName),
                  withPlainApostrophes(searchText));
  showHighlighted(*custIdLbl, customerInfo->customerId, searchText);
}

}  // namespace tallowmere
