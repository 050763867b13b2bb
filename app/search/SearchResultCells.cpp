#include "app/search/SearchResultCells.h"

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

std::string text(const char* key, const char* fallback) {
  return CoreDataManager::shared().localizedText(key, fallback);
}

std::string orNotAvailable(const std::string& value) { return value.empty() ? "N/A" : value; }

std::shared_ptr<ui::UILabel> label(NibBuilder& nib, ui::UIView& parent, bool bold = false) {
  auto made = nib.make<ui::UILabel>(CGRect(0, 0, 100, kLine));
  made->setFont(Utils::font(bold ? helveticaBoldFontName : helveticaFontName, bold ? 14 : 12));
  parent.addSubview(made);
  return made;
}

std::shared_ptr<ui::NSLayoutConstraint> widthConstraint(const std::shared_ptr<ui::UIView>& view,
                                                        CGFloat width) {
  auto constraint =
      ui::NSLayoutConstraint::make(view, Attribute::width, ui::NSLayoutConstraint::Relation::equal,
                                   nullptr, Attribute::notAnAttribute, 1, width);
  view->addConstraint(constraint);
  return constraint;
}

// The card both result cells lie on: container, thumbnail and offline mark, connected to the
// cell's outlets of the same names; returns the container.
template <class Cell>
ui::UIView& makeCard(NibBuilder& nib, Cell& cell, CGFloat height) {
  cell.setFrame(CGRect(0, 0, 375, height));
  cell.setSelectionStyle(ui::UITableViewCell::SelectionStyle::none);
  auto container = nib.make<ui::UIView>(CGRect(12, 6, 351, height - 12));
  container->setBackgroundColor(ui::UIColor::white());
  cell.contentView()->addSubview(container);
  auto thumbnail = nib.make<ui::UIImageView>(CGRect(8, 8, kThumbnailSide, kThumbnailSide));
  thumbnail->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  container->addSubview(thumbnail);
  auto mark = nib.make<ui::UIView>(CGRect(351 - kMarkWidth, 0, kMarkWidth, height - 12));
  container->addSubview(mark);
  cell.containerView = container;
  cell.thumbnailImageView = thumbnail;
  cell.thumbnailImageViewWidthConstraint = widthConstraint(thumbnail, kThumbnailSide);
  cell.offlineAvailabilityView = mark;
  cell.offlineAvailableViewWidthLayoutConstraint = widthConstraint(mark, kMarkWidth);
  cell.offlineAvailabilityLbl = label(nib, *container);
  cell.offlineAvailabilityLbl->setTextAlignment(ui::NSTextAlignment::right);
  return *container;
}

// Where the text starts: right of the thumbnail while it has a width.
CGFloat textLeft(const Outlet<ui::NSLayoutConstraint>& thumbnailWidth) {
  const CGFloat width = thumbnailWidth ? thumbnailWidth->constant() : 0;
  return width > 0 ? 16 + width : 8;
}

// The card across the row (the table makes the row as wide as itself), then the thumbnail and
// mark frames from their width constraints.
void placeCard(ui::UIView& container, const Outlet<ui::UIImageView>& thumbnail,
               const Outlet<ui::NSLayoutConstraint>& thumbnailWidth, const Outlet<ui::UIView>& mark,
               const Outlet<ui::NSLayoutConstraint>& markWidth) {
  if (const auto row = container.superview()) {
    const auto frame = container.frame();
    container.setFrame(CGRect(frame.minX(), frame.minY(), row->bounds().width() - 2 * frame.minX(),
                              frame.height()));
  }
  const auto bounds = container.bounds();
  if (thumbnail && thumbnailWidth) {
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
  if (width) width->setConstant(show ? kThumbnailSide : 0);
  cell.setNeedsLayout();
  if (!imageView) return;
  if (show) {
    ImageHTTPService::loadThumbnail(url, imageView.get());
  } else {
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
  for (auto at = text.find(typographic); at != std::string::npos; at = text.find(typographic, at)) {
    text.replace(at, typographic.size(), "'");
  }
  return text;
}

// A caption and its value on one line.
void placeRow(const Outlet<ui::UILabel>& title, const Outlet<ui::UILabel>& value, CGFloat left,
              CGFloat top, CGFloat right) {
  if (title) title->setFrame(CGRect(left, top, kTitleWidth, kLine));
  if (value) value->setFrame(CGRect(left + kTitleWidth, top, right - left - kTitleWidth, kLine));
}

}  // namespace

// --- Unit ---

std::shared_ptr<ui::UINib> SearchResultCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, ui::UIResponder*) {
    auto cell = nib.make<SearchResultCell>();
    auto& box = makeCard(nib, *cell, 150);
    cell->titleLbl = label(nib, box, true);
    cell->unitNoTitleLbl = label(nib, box);
    cell->unitNoLbl = label(nib, box);
    cell->serialNoTitleLbl = label(nib, box);
    cell->serialNoLbl = label(nib, box);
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
  placeCard(*containerView, thumbnailImageView, thumbnailImageViewWidthConstraint,
            offlineAvailabilityView, offlineAvailableViewWidthLayoutConstraint);
  const CGFloat left = textLeft(thumbnailImageViewWidthConstraint);
  const CGFloat right = containerView->bounds().width() - 12;
  CGFloat top = 8;
  if (titleLbl) titleLbl->setFrame(CGRect(left, top, right - left, kLine));
  top += kLine + 4;
  placeRow(unitNoTitleLbl, unitNoLbl, left, top, right);
  top += kLine;
  placeRow(serialNoTitleLbl, serialNoLbl, left, top, right);
  top += kLine;
  if (barcodeStackView && !barcodeStackView->isHidden()) {
    barcodeStackView->setFrame(CGRect(left, top, right - left, kLine));
    top += kLine;
  }
  placeRow(statusTitleLbl, statusLbl, left, top, right);
  top += kLine;
  placeRow(modelCodeTitleLbl, modelCodeLbl, left, top, right);
  top += kLine;
  if (offlineAvailabilityLbl)
    offlineAvailabilityLbl->setFrame(CGRect(left, top, right - left, kLine));
}

void SearchResultCell::configure(const AutoUnitNoDetails::EquipmentInfo& equipment,
                                 bool showThumbnail, bool availableOffline) {
  equipmentInfo = equipment;
  if (containerView) setCardLook(*containerView);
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
  if (barcodeStackView) barcodeStackView->setHidden(AppManager::shared().isOfflineMode());
  scaleFont(titleLbl, 14);
  for (const auto* small : {&unitNoTitleLbl, &unitNoLbl, &serialNoTitleLbl, &serialNoLbl,
                            &statusTitleLbl, &statusLbl, &modelCodeTitleLbl, &modelCodeLbl,
                            &offlineAvailabilityLbl, &barcodeNoTitlelbl, &barcodeNoLbl}) {
    scaleFont(*small, 12);
  }
  setNeedsLayout();
}

void SearchResultCell::highlight(const std::string& searchText, SearchCriteriaOptions criterion) {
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
    auto& box = makeCard(nib, *cell, 96);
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
  const CGFloat left = textLeft(thumbnailImageViewWidthConstraint);
  const CGFloat right = containerView->bounds().width() - 12;
  if (titleLbl) titleLbl->setFrame(CGRect(left, 8, right - left, kLine));
  placeRow(custIdTitleLbl, custIdLbl, left, 8 + kLine + 4, right);
  if (offlineAvailabilityLbl) {
    offlineAvailabilityLbl->setFrame(CGRect(left, 8 + 2 * kLine + 8, right - left, kLine));
  }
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
  if (!customerInfo) {
    titleLbl->setText(std::nullopt);
    custIdLbl->setText(std::nullopt);
    return;
  }
  showHighlighted(*titleLbl, withPlainApostrophes(customerInfo->customerName),
                  withPlainApostrophes(searchText));
  showHighlighted(*custIdLbl, customerInfo->customerId, searchText);
}

}  // namespace tallowmere
