/*
 * Builds and fills the customer header cell used as the first row of the unit details screen.
 * buildNib lays out kLines as stacked labels in code. When the screen is wide enough, it moves the
 * BP ID into a right-hand column and places the contact's lines below the taller column. A phone
 * icon sits beside the contact number. configure writes the record's texts into the labels.
 * fittingSize replays the same kLines rules to compute the height, and a tap on the icon dials the
 * shown number.
 */
#include <algorithm>

#include "app/core/LogManager.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/equipment/PhoneNumber.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/CardColumns.h"
#include "app/ui/CellNib.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

namespace ui = platform::ui;
using layout::placed;
using Cell = SingleScanDetailsHeaderCell;

namespace {

constexpr ui::CGFloat kCellHeight = 172;
constexpr ui::CGFloat kBottomGap = 12;
using LabelOutlet = Outlet<ui::UILabel> Cell::*;

struct Line {
  LabelOutlet label;
  bool isTitle;
  ui::CGFloat gapAbove;
  // On a pad's width the BP ID stands beside the name, in the right half.
  bool rightOnPad = false;
};

// Top to bottom: name, BP ID, then the contact's name and number.
constexpr Line kLines[] = {
    {&Cell::custNameTitleLbl, true, 12},     {&Cell::custNameLbl, false, 2},
    {&Cell::custIdTitleLbl, true, 10, true}, {&Cell::custIdLbl, false, 2, true},
    {&Cell::contactNoTitleLbl, true, 10},    {&Cell::contactNameLbl, false, 2},
    {&Cell::contactNoLbl, false, 2},
};

// The width tested is the screen less the card's 16-point margin on each side.
bool twoColumns() { return pairsSideBySide(Utils::screenWidth() - 32); }

// The BP ID at the top of its own column starts where the name does.
ui::CGFloat gapAbove(const Line& line, bool split) {
  // In two columns the BP ID title gets the name title's 12-point gap instead of 10, so the tops
  // of both columns line up.
  return split && line.label == &Cell::custIdTitleLbl ? kLines[0].gapAbove : line.gapAbove;
}

std::vector<std::shared_ptr<ui::UIView>> buildNib(ui::NibBuilder& nib, ui::UIResponder*) {
  auto cell = nib.make<Cell>();
  // Starts at the 172-point minimum height that fittingSize also enforces.
  cell->setFrame(ui::CGRect(0, 0, 375, kCellHeight));
  auto& content = *cell->contentView();
  const bool split = twoColumns();
  // The last line placed in each column.
  std::shared_ptr<ui::UILabel> above[2];
  std::shared_ptr<ui::UILabel> last;
  for (const auto& line : kLines) {
    auto label = placed(nib.make<ui::UILabel>(ui::CGRect(16, 0, 300, 20)));
    label->setFont(Utils::font(line.isTitle ? helveticaFontName : helveticaBoldFontName,
                               line.isTitle ? 14 : 16));
    label->setTextColor(line.isTitle ? palette::disabledGrey : palette::primaryTextBlack);
    content.addSubview(label);
    // A right-column line starts 8 points past the centre. The name lines stop 8 points before the
    // centre, so they cannot run under the BP ID.
    const bool right = split && line.rightOnPad;
    const bool besideRight =
        split && !right &&
        (line.label == &Cell::custNameTitleLbl || line.label == &Cell::custNameLbl);
    const bool phoneLine = line.label == &Cell::contactNoLbl;
    auto& over = above[right ? 1 : 0];
    const auto gap = gapAbove(line, split);
    auto top = over ? label->topAnchor().constraintEqualTo(over->bottomAnchor(), gap)
                    : label->topAnchor().constraintEqualTo(content.topAnchor(), gap);
    ui::NSLayoutConstraint::activate(
        {right ? label->leadingAnchor().constraintEqualTo(content.centerXAnchor(), 8)
               : label->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 16),
         besideRight ? label->trailingAnchor().constraintEqualTo(content.centerXAnchor(), -8)
                     : label->trailingAnchor().constraintEqualTo(content.trailingAnchor(),
                                                                 phoneLine ? -52 : -16)});
    // The contact title prefers to sit below the left column, but it must also clear the right
    // column, so it ends up under the taller one. above[1] is set by then because the BP ID lines
    // come earlier in kLines.
    if (split && line.label == &Cell::contactNoTitleLbl) {
      // The contact's lines go below the taller of the two columns.
      top->setPriority(ui::NSLayoutConstraint::requiredPriority - 1);
      ui::NSLayoutConstraint::activate({top, label->topAnchor().constraintGreaterThanOrEqualTo(
                                                 above[1]->bottomAnchor(), line.gapAbove)});
    } else {
      ui::NSLayoutConstraint::activate({top});
    }
    (*cell).*line.label = label;
    over = label;
    last = label;
  }
  auto phone = placed(nib.make<ui::UIImageView>(ui::UIImage::named("phone_icon")));
  phone->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  content.addSubview(phone);
  layout::pinSize(*phone, {24, 24});
  ui::NSLayoutConstraint::activate(
      {phone->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -16),
       phone->centerYAnchor().constraintEqualTo(last->centerYAnchor())});
  cell->phoneIconView = phone;
  return {cell};
}

}  // namespace

std::shared_ptr<ui::UINib> SingleScanDetailsHeaderCell::nib() {
  return registeredNib(identifier, buildNib);
}

SingleScanDetailsHeaderCell::SingleScanDetailsHeaderCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier) {}

void SingleScanDetailsHeaderCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  if (custNameTitleLbl) custNameTitleLbl->setText(cycleCountText("CustomerName", "Customer Name"));
  if (custIdTitleLbl) custIdTitleLbl->setText(cycleCountText("BP_ID", "BP ID"));
  if (contactNoTitleLbl) contactNoTitleLbl->setText(cycleCountText("ContactNumber", "Contact #"));
}

void SingleScanDetailsHeaderCell::configure(const EquipmentByUnitDetails::ConfigurationInfo& info) {
  const auto show = [](const Outlet<ui::UILabel>& label, const std::string& text,
                       ui::CGFloat size) {
    if (!label) return;
    // An empty value shows "N/A". The contact name label is filled from customerName.
    label->setText(text.empty() ? "N/A" : text);
    label->setFont(Utils::scaled(label->font(), size));
  };
  show(custNameLbl, info.customerName, 16);
  show(custIdLbl, info.customerCode, 16);
  show(contactNameLbl, info.customerName, 16);
  show(contactNoLbl, info.customerPhone, 16);
  for (const auto& title :
       {custNameTitleLbl.get(), custIdTitleLbl.get(), contactNoTitleLbl.get()}) {
    // Title fonts are scaled again on each configure, to 14 points, alongside the values at 16.
    if (title) title->setFont(Utils::scaled(title->font(), 14));
  }
  // One tap recognizer, however often a reused cell is configured.
  if (auto icon = phoneIconView.get(); icon && icon->gestureRecognizers().empty()) {
    std::weak_ptr<Cell> weakCell = std::static_pointer_cast<Cell>(sharedView());
    addTapGesture(*icon, weakCell, [weakCell](ui::UIGestureRecognizer&) {
      if (auto cell = weakCell.lock()) cell->phoneIconAction();
    });
  }
}

ui::CGSize SingleScanDetailsHeaderCell::fittingSize() const {
  // The lines at their fonts' heights, which grow on a pad, each column down to the contact's
  // lines, and the gap below the last one.
  const bool split = twoColumns();
  ui::CGFloat columns[2] = {0, 0};
  for (const auto& line : kLines) {
    if (split && line.label == &Cell::contactNoTitleLbl) {
      // Before the contact's lines, the left column jumps to the taller column, as the layout
      // constraints do. In one column every line adds to columns[0].
      columns[0] = std::max(columns[0], columns[1]);
    }
    const auto& label = this->*line.label;
    columns[split && line.rightOnPad ? 1 : 0] +=
        gapAbove(line, split) + (label ? label->intrinsicContentSize().height : 0);
  }
  const ui::CGFloat height = columns[0] + kBottomGap;
  // Never shorter than 172 points, whatever the label heights add up to.
  return {frame().size.width, std::max(height, kCellHeight)};
}

void SingleScanDetailsHeaderCell::phoneIconAction() {
  const auto shown = contactNoLbl ? contactNoLbl->text().value_or("") : "";
  // Only a number of digits (and "+") is dialled: the text comes from the server.
  if (const auto address = telephoneAddress(shown)) {
    // Replaces the four-character "tel:" prefix with "telprompt:". Nothing is opened when
    // telephoneAddress rejects the text or the system cannot open the URL.
    const auto url = "telprompt:" + address->substr(std::string_view("tel:").size());
    auto& application = ui::UIApplication::shared();
    if (application.canOpenURL(url)) application.open(url);
  }
  // Logged on every tap, whether or not a call was started.
  LogManager::shared().logUserEvent("Single Scan Details Phone option selected");
}

}  // namespace tallowmere
