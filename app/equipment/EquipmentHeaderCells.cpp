/*
 * Builds two table header cards in code, one for a unit's customer and one for a rental contract,
 * and lays them out by hand. Each card is described by a table of title and value label members.
 * buildCard makes the labels and phone icon from that table and stores them into the cell.
 * layoutCard measures and places them, then sets the card's and the cell's heights. awakeFromNib
 * fills the titles, hides the icon and lays the card out; configure fills the values, rescales
 * fonts and lays it out again, so heights follow the texts shown.
 */
#include "app/equipment/EquipmentHeaderCells.h"

#include <algorithm>
#include <vector>

#include "app/core/AnalyticsService.h"
#include "app/core/LogManager.h"
#include "app/equipment/ConfigurationValue.h"
#include "app/equipment/EquipmentCardStyle.h"
#include "app/equipment/PhoneNumber.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CardColumns.h"
#include "app/ui/CellNib.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;
using ui::UILabel;

// Layout values are in points. The card sits kInset from the row's sides, and kDesignWidth is the
// row width used until the table gives one, so the card starts 375 - 2 * 10 = 355 wide.
constexpr CGFloat kInset = 10;
constexpr CGFloat kDesignWidth = 375;
constexpr CGFloat kCardWidth = kDesignWidth - 2 * kInset;
constexpr CGFloat kPadding = 12;
constexpr CGFloat kIconSize = 30;

// Looks the key up through CoreDataManager, which is also given defaultText.
std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// A pointer to a label member lets one row table both fill a freshly built cell and find its
// labels again for layout and fonts.
template <class Cell>
using LabelMember = typename Cell::Label Cell::*;

// One title and its value, in reading order.
template <class Cell>
struct Row {
  LabelMember<Cell> title;
  LabelMember<Cell> value;
};

// When two rows share a line, this order puts name beside ID and contact name beside number.
const Row<EquipmentByUnitHeaderCell> kUnitRows[] = {
    {&EquipmentByUnitHeaderCell::custNameTitleLbl, &EquipmentByUnitHeaderCell::custNameLbl},
    {&EquipmentByUnitHeaderCell::custIdTitleLbl, &EquipmentByUnitHeaderCell::custIdLbl},
    {&EquipmentByUnitHeaderCell::contactNameTitleLbl, &EquipmentByUnitHeaderCell::contactNameLbl},
    {&EquipmentByUnitHeaderCell::contactNoTitleLbl, &EquipmentByUnitHeaderCell::contactNoLbl},
};

using RentalCell = EquipmentByRentalContractHeaderCell;
// The contract number's title is the contactNoLbl outlet; awakeFromNib gives it the "Rental
// Contract No" text.
const Row<RentalCell> kRentalRows[] = {
    {&RentalCell::custNameTitleLbl, &RentalCell::custNameLbl},
    {&RentalCell::custIdTitleLbl, &RentalCell::custIdLbl},
    {&RentalCell::contactNoLbl, &RentalCell::contractNo},
    {&RentalCell::lblStartDate, &RentalCell::lblStartDateValue},
    {&RentalCell::lblEndDate, &RentalCell::lblEndDateValue},
    {&RentalCell::lblStatus, &RentalCell::lblStatusValue},
};

// A card of title and value lines and a phone icon at its top right.
template <class Cell, std::size_t N>
std::vector<std::shared_ptr<ui::UIView>> buildCard(ui::NibBuilder& nib,
                                                   const Row<Cell> (&rows)[N]) {
  auto cell = nib.make<Cell>();
  // Only the width is set here; layoutCard later sets the height the rows need.
  cell->setFrame(CGRect(0, 0, kDesignWidth, cell->frame().size.height));
  cell->setBackgroundColor(ui::UIColor::clear());
  // The card starts with no height, 5 points below the cell's top; layoutCard sizes it.
  auto card = nib.make<ui::UIView>(CGRect(kInset, kInset / 2, kCardWidth, 0));
  card->setBackgroundColor(ui::UIColor::white());
  card->layer()->setCornerRadius(4);
  addShadow(*card, ui::UIColor::black(), 2, 2, 0.5F, 2);
  cell->contentView()->addSubview(card);
  for (const auto& row : rows) {
    auto title = nib.make<UILabel>(CGRect());
    title->setFont(Utils::font(helveticaFontName, 14));
    auto value = nib.make<UILabel>(CGRect());
    value->setFont(Utils::font(helveticaBoldFontName, 16));
    // Values wrap to as many lines as their text needs; titles are not set to wrap here.
    value->setNumberOfLines(0);
    card->addSubview(title);
    card->addSubview(value);
    (*cell).*row.title = title;
    (*cell).*row.value = value;
  }
  auto phone = nib.make<ui::UIImageView>(ui::UIImage::named("phone_icon"));
  // The icon is placed for the design width here, at x = 355 - 12 - 30 = 313; layoutCard moves it
  // for the real width.
  phone->setFrame(CGRect(kCardWidth - kPadding - kIconSize, kPadding, kIconSize, kIconSize));
  phone->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  card->addSubview(phone);
  cell->phoneIconView = phone;
  // The nib yields the cell as its only top-level view.
  return {cell};
}

// Lays the rows out down the card, two to a line on a pad's width (values wrap), and takes the
// card's height.
template <class Cell, std::size_t N>
void layoutCard(Cell& cell, const Row<Cell> (&rows)[N]) {
  // The card is found through the icon's superview, so without the icon nothing is laid out.
  const auto card = cell.phoneIconView ? cell.phoneIconView->superview() : nullptr;
  if (!card) return;
  // The card spans the row the table gave the cell (the design's width until then).
  const CGFloat rowWidth = cell.frame().size.width > 0 ? cell.frame().size.width : kDesignWidth;
  // For example, a 375-point row gives a 355-point card and puts the icon at x 313.
  const CGFloat cardWidth = rowWidth - 2 * kInset;
  cell.phoneIconView->setFrame(
      CGRect(cardWidth - kPadding - kIconSize, kPadding, kIconSize, kIconSize));
  // One column clear of the icon on a phone; on a pad two, as the unit card's, the right one
  // clear of the icon.
  const std::size_t perLine = pairsSideBySide(cardWidth) ? 2 : 1;
  // Two columns with padding at both edges and between them: (355 - 36) / 2 = 159.5 at the design
  // width.
  const CGFloat column = (cardWidth - 3 * kPadding) / 2;
  const auto width = [&](std::size_t index) {
    // A single column is 355 - 36 - 30 = 289 wide at the design width, leaving room for the icon
    // and its padding.
    if (perLine == 1) return cardWidth - 3 * kPadding - kIconSize;
    // The right column gives up the icon's width plus padding: 159.5 - 42 = 117.5, and its x is 12
    // + 159.5 + 12 = 183.5.
    return index == 0 ? column : column - kPadding - kIconSize;
  };
  const auto place = [&](const typename Cell::Label& label, std::size_t index, CGFloat y) {
    // A missing outlet takes no height.
    if (!label) return CGFloat{0};
    // An empty text is measured as one space, so an empty label still keeps one line of height.
    const CGFloat height = Utils::heightForLabelText(
        label->text().value_or("").empty() ? " " : *label->text(), label->font(), width(index));
    label->setFrame(CGRect(kPadding + index * (column + kPadding), y, width(index), height));
    return height;
  };
  CGFloat y = kPadding;
  // Steps through the rows one line at a time; when N is odd, min clamps the last line to a single
  // row.
  for (std::size_t first = 0; first < N; first += perLine) {
    const std::size_t last = std::min(first + perLine, N);
    CGFloat titles = 0;
    for (std::size_t i = first; i < last; ++i) {
      // A line is as tall as its tallest title, so side-by-side values start at the same y.
      titles = std::max(titles, place(cell.*rows[i].title, i - first, y));
    }
    // There are 2 points between titles and values, and 8 after the values before the next line.
    y += titles + 2;
    CGFloat values = 0;
    for (std::size_t i = first; i < last; ++i) {
      values = std::max(values, place(cell.*rows[i].value, i - first, y));
    }
    y += values + 8;
  }
  // Trades the last 8-point gap for the 12-point bottom padding, a net of 4.
  y += kPadding - 8;
  // For example, one line with 17-point titles and 20-point values gives 12 + 19 + 28 + 4 = 63.
  card->setFrame(CGRect(kInset, kInset / 2, cardWidth, y));
  // The cell keeps its origin and is 10 points taller than the card: 5 above it and 5 below.
  cell.setFrame(CGRect(cell.frame().origin.x, cell.frame().origin.y, rowWidth, y + kInset));
}

template <class Cell, std::size_t N>
void scaleFonts(Cell& cell, const Row<Cell> (&rows)[N]) {
  // Titles are scaled from 14 and values from 16; missing outlets are skipped.
  for (const auto& row : rows) {
    if (const auto& title = cell.*row.title; title)
      title->setFont(Utils::scaled(title->font(), 14));
    if (const auto& value = cell.*row.value; value)
      value->setFont(Utils::scaled(value->font(), 16));
  }
}

// Writes only to an outlet that is present.
void setText(const Outlet<UILabel>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace

// --- Unit header ---

std::shared_ptr<ui::UINib> EquipmentByUnitHeaderCell::nib() {
  // Registers the builder under the cell's identifier; the UIResponder argument is not used.
  return registeredNib(identifier, [](ui::NibBuilder& nib, ui::UIResponder*) {
    return buildCard<EquipmentByUnitHeaderCell>(nib, kUnitRows);
  });
}

EquipmentByUnitHeaderCell::EquipmentByUnitHeaderCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier) {
  // The card is not selectable; its only tap target is the phone icon.
  setSelectionStyle(SelectionStyle::none);
}

void EquipmentByUnitHeaderCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  // Titles are set before the first layout so their heights are measured with real text.
  setText(custNameTitleLbl, localized("CustomerName", "Customer Name"));
  setText(custIdTitleLbl, localized("BP_ID", "BP ID"));
  setText(contactNameTitleLbl, localized("ContactName", "Contact Name"));
  setText(contactNoTitleLbl, localized("ContactNumber", "Contact #"));
  // Nothing to call until a row gives a number.
  if (phoneIconView) phoneIconView->setHidden(true);
  // Lays the titles out once; values are still empty and are measured as a space.
  layoutCard(*this, kUnitRows);
}

void EquipmentByUnitHeaderCell::configure(const EquipmentByUnitDetails::ConfigurationInfo& row) {
  // Empty fields show "N/A".
  setText(custNameLbl, orNotAvailable(row.customerName));
  setText(custIdLbl, orNotAvailable(row.customerCode));
  setText(contactNameLbl, orNotAvailable(row.customerName));
  setText(contactNoLbl, orNotAvailable(row.customerPhone));
  if (phoneIconView) {
    // Reused cells call configure again, so this flag keeps the icon to one tap recognizer.
    if (!tapInstalled_) {
      // The closure holds the cell only weakly and does nothing once the cell is gone; it casts
      // the view back to this class.
      addTapGesture(*phoneIconView, std::static_pointer_cast<void>(sharedView()),
                    [weak = std::weak_ptr<ui::UIView>(sharedView())](ui::UIGestureRecognizer&) {
                      if (const auto view = weak.lock()) {
                        static_cast<EquipmentByUnitHeaderCell&>(*view).phoneIconAction();
                      }
                    });
      tapInstalled_ = true;
    }
    // The icon shows only when the shown number text yields a telephone address.
    phoneIconView->setHidden(
        !telephoneAddress(contactNoLbl ? contactNoLbl->text().value_or("") : ""));
  }
  scaleFonts(*this, kUnitRows);
  // The card is laid out again after every fill, since wrapped values change its height.
  layoutCard(*this, kUnitRows);
}

void EquipmentByUnitHeaderCell::phoneIconAction() {
  // Logged on every tap, even when no call can be placed.
  analyticsService().logEvent("CallCustomerClick", "UnitConfiguration");
  // Reads the number back from the label, so the call uses the text the user sees.
  if (const auto address =
          telephoneAddress(contactNoLbl ? contactNoLbl->text().value_or("") : "")) {
    auto& application = ui::UIApplication::shared();
    // Opens only what the application reports it can open; otherwise the tap ends without a call.
    if (application.canOpenURL(*address)) application.open(*address);
  }
  LogManager::shared().logUserEvent("Equipment By Unit Phone option selected");
}

// --- Rental contract header ---

std::shared_ptr<ui::UINib> EquipmentByRentalContractHeaderCell::nib() {
  return registeredNib(identifier, [](ui::NibBuilder& nib, ui::UIResponder*) {
    return buildCard<RentalCell>(nib, kRentalRows);
  });
}

EquipmentByRentalContractHeaderCell::EquipmentByRentalContractHeaderCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier) {
  setSelectionStyle(SelectionStyle::none);
}

void EquipmentByRentalContractHeaderCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setText(custNameTitleLbl, localized("Customer", "Customer"));
  setText(custIdTitleLbl, localized("CustomerCode", "Customer Code"));
  setText(contactNoLbl, localized("RentalContractNo", "Rental Contract No"));
  setText(lblStartDate, localized("RentalStartDate", "Rental Start Date"));
  setText(lblEndDate, localized("RentalEndDate", "Rental End Date"));
  setText(lblStatus, localized("ContractStatus", "Contract Status"));
  if (phoneIconView) phoneIconView->setHidden(true);
  layoutCard(*this, kRentalRows);
}

void EquipmentByRentalContractHeaderCell::configure(const RentalOrderHeader& header) {
  setText(custNameLbl, orNotAvailable(header.customerName));
  setText(custIdLbl, orNotAvailable(header.customerCode));
  setText(contractNo, orNotAvailable(header.contractNo));
  setText(lblStatusValue, orNotAvailable(header.status));
  // The date format comes from the ShortDateFormat configuration value; an absent, null or empty
  // value falls back to "MMM d, yyyy".
  const auto configured = firstConfigurationValue("ShortDateFormat");
  const std::string format = configured && *configured && !(*configured)->empty()
                                 ? **configured
                                 : std::string("MMM d, yyyy");
  setText(lblStartDateValue, Utils::serverDateToLocalString(header.plannedStartDate, format));
  setText(lblEndDateValue, Utils::serverDateToLocalString(header.plannedEndDate, format));
  // scaleFonts scales every value from 16, including the customer code, which the next step takes
  // back to 14.
  scaleFonts(*this, kRentalRows);
  // The customer code is a title-sized value.
  if (custIdLbl) custIdLbl->setFont(Utils::scaled(custIdLbl->font(), 14));
  layoutCard(*this, kRentalRows);
}

}  // namespace tallowmere
