/*
 * Builds the company row and the service-center row of the choice screen's lists in code. Each
 * cell is built inside a nib registered under its identifier, and `make` returns the first view
 * that nib produces. The shared helpers add 16-point Helvetica labels, a tick image and a
 * one-point bottom line, with constraints so the tick and line follow the row's width. Selection
 * shows the tick and switches every label of the row between the regular and bold scaled font. The
 * service-center cell keeps a copy of its record so `highlight` can redraw the texts from it.
 */
#include "app/company/ChangeServiceCenterCells.h"

#include <initializer_list>

#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/CellNib.h"
#include "app/ui/SearchHighlight.h"
#include "app/ui/Utils.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;
using platform::ui::NibBuilder;
using platform::ui::UIImageView;
using platform::ui::UILabel;
using platform::ui::UIView;
using Views = std::vector<std::shared_ptr<UIView>>;

constexpr platform::ui::CGFloat kFontSize = 16;

// Labels go into the content view, not the cell itself. They start in the regular, unscaled font
// until `scaleFonts` runs.
std::shared_ptr<UILabel> addLabel(NibBuilder& nib, platform::ui::UITableViewCell& cell,
                                  CGRect frame) {
  auto label = nib.make<UILabel>(frame);
  label->setFont(Utils::font(helveticaFontName, kFontSize));
  cell.contentView()->addSubview(label);
  return label;
}

// The tick at the row's right end and the line along its bottom.
template <class Cell>
void addTickAndLine(NibBuilder& nib, Cell& cell, platform::ui::CGFloat height) {
  auto tick = layout::placed(nib.make<UIImageView>(platform::ui::UIImage::named("tick")));
  // The frame is the starting layout for a 375-point-wide row. The tick is vertically centred: for
  // a height of 50, (50 - 20) / 2 = 15.
  tick->setFrame(CGRect(335, (height - 20) / 2, 20, 20));
  auto& content = *cell.contentView();
  content.addSubview(tick);
  cell.tickImageView = tick;
  // The line is inset 16 on the left and is 343 wide, leaving 16 on the right of 375. It is one
  // point high and sits on the row's last point.
  auto line = layout::placed(nib.make<UIView>(CGRect(16, height - 1, 343, 1)));
  line->setBackgroundColor(platform::ui::UIColor::lightGray());
  content.addSubview(line);
  cell.bottomLineView = line;
  // Both follow the row's width.
  layout::pinSize(*tick, {20, 20});
  // The constraints replace the fixed x of 335. The tick stays 20 points in from the trailing edge
  // and centred on any row width.
  platform::ui::NSLayoutConstraint::activate(
      {tick->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -20),
       tick->centerYAnchor().constraintEqualTo(content.centerYAnchor())});
  // The insets of 16 on each side match the starting frame.
  layout::pinBottomLine(*line, content, 16, 16);
}

// The first view a nib makes, as the cell class it should be.
template <class Cell>
std::shared_ptr<Cell> firstCell(const std::shared_ptr<platform::ui::UINib>& nib) {
  // If the nib yields no view, or a view of another class, a fresh cell is returned. That cell has
  // no outlets, which is why the code checks each outlet before use.
  const auto views = nib->instantiate();
  auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<Cell>(views.front());
  return cell ? cell : std::make_shared<Cell>();
}

// An empty outlet is skipped. Otherwise the label's current font is scaled for size 16.
void scaleFont(const Outlet<UILabel>& label) {
  if (label) label->setFont(Utils::scaled(label->font(), kFontSize));
}

// A chosen row is ticked and bold.
void showSelection(bool selected, const Outlet<UIImageView>& tick,
                   std::initializer_list<const Outlet<UILabel>*> labels) {
  // The tick is hidden whenever the row is not selected.
  if (tick) tick->setHidden(!selected);
  // One font is computed and given to every listed label, bold only while selected.
  const auto font =
      Utils::scaledFont(selected ? helveticaBoldFontName : helveticaFontName, kFontSize);
  for (const auto* label : labels) {
    if (*label) (*label)->setFont(font);
  }
}

}  // namespace

// --- Company ---

std::shared_ptr<platform::ui::UINib> CompanyCell::nib() {
  // The builder returns a single view, the cell. That is the view `firstCell` takes as the front
  // of the list.
  return registeredNib(identifier, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = nib.make<CompanyCell>();
    cell->setFrame(CGRect(0, 0, 375, 50));
    cell->titleLbl = addLabel(nib, *cell, CGRect(16, 15, 300, 20));
    addTickAndLine(nib, *cell, 50);
    return Views{cell};
  });
}

std::shared_ptr<CompanyCell> CompanyCell::make() { return firstCell<CompanyCell>(nib()); }

void CompanyCell::awakeFromNib() {
  // The base class wakes first; then the fonts are replaced by their scaled versions.
  UITableViewCell::awakeFromNib();
  scaleFonts();
}

void CompanyCell::setSelected(bool selected, bool animated) {
  // The base class records the state first. The tick and font weight then follow every change,
  // deselection included.
  UITableViewCell::setSelected(selected, animated);
  showSelection(selected, tickImageView, {&titleLbl});
}

void CompanyCell::scaleFonts() { scaleFont(titleLbl); }

void CompanyCell::highlight(const std::string& searchText) {
  // A cell without its label has nothing to redraw.
  if (!titleLbl) return;
  titleLbl->setBackgroundColor(platform::ui::UIColor::white());
  if (!companyInfo) {
    // A cell with no company clears its text, so a reused cell does not keep another company's id.
    titleLbl->setText(std::nullopt);
    return;
  }
  // Only the company id is shown and marked.
  titleLbl->setAttributedText(highlightedText(companyInfo->companyId, searchText));
}

// --- Service center ---

std::shared_ptr<platform::ui::UINib> ServiceCenterCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = nib.make<ServiceCenterCell>();
    // The row is 64 high: description at y 10, code at y 34, each label 20 high.
    cell->setFrame(CGRect(0, 0, 375, 64));
    cell->serviceCenterDescLbl = addLabel(nib, *cell, CGRect(16, 10, 300, 20));
    cell->serviceCenterCodeLbl = addLabel(nib, *cell, CGRect(16, 34, 300, 20));
    // For height 64 the tick starts at (64 - 20) / 2 = 22.
    addTickAndLine(nib, *cell, 64);
    return Views{cell};
  });
}

std::shared_ptr<ServiceCenterCell> ServiceCenterCell::make() {
  return firstCell<ServiceCenterCell>(nib());
}

void ServiceCenterCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  scaleFonts();
}

void ServiceCenterCell::setSelected(bool selected, bool animated) {
  UITableViewCell::setSelected(selected, animated);
  showSelection(selected, tickImageView, {&serviceCenterDescLbl, &serviceCenterCodeLbl});
}

void ServiceCenterCell::scaleFonts() {
  scaleFont(serviceCenterCodeLbl);
  scaleFont(serviceCenterDescLbl);
}

void ServiceCenterCell::configure(const ServiceCenterDetails::ServiceCenterInfo* row) {
  // With a null row the texts are emptied. Label visibility and the tick are left as they were.
  if (!row) {
    // A row not loaded yet: a reused cell must not keep showing the row it had.
    serviceCenterInfo.reset();
    if (serviceCenterDescLbl) serviceCenterDescLbl->setText(std::string());
    if (serviceCenterCodeLbl) serviceCenterCodeLbl->setText(std::string());
    return;
  }
  // The row is copied, so later changes to the caller's data do not reach this cell.
  serviceCenterInfo = *row;
  if (serviceCenterDescLbl) {
    // An empty description hides its label, so only the bracketed code shows.
    serviceCenterDescLbl->setHidden(row->serviceCenterDesc.empty());
    if (!row->serviceCenterDesc.empty()) serviceCenterDescLbl->setText(row->serviceCenterDesc);
  }
  // The code is shown in brackets: "101" becomes "(101)".
  if (serviceCenterCodeLbl) serviceCenterCodeLbl->setText("(" + row->serviceCenter + ")");
  // Configuring always unticks. `setSelected` ticks the chosen row again.
  if (tickImageView) tickImageView->setHidden(true);
  // The fonts are scaled again after the texts change.
  scaleFonts();
}

void ServiceCenterCell::showPlaceholder() {
  // Dropping the record also makes `highlight` show "()" for the code.
  serviceCenterInfo.reset();
  if (serviceCenterDescLbl) {
    serviceCenterDescLbl->setText(std::nullopt);
    serviceCenterDescLbl->setHidden(true);
  }
  if (serviceCenterCodeLbl) serviceCenterCodeLbl->setText(std::nullopt);
  if (tickImageView) tickImageView->setHidden(true);
}

void ServiceCenterCell::highlight(const std::string& searchText) {
  if (serviceCenterDescLbl) {
    serviceCenterDescLbl->setBackgroundColor(platform::ui::UIColor::white());
    // The description is rewritten only when a record with a description exists; otherwise the
    // text stays as it is.
    if (serviceCenterInfo && !serviceCenterInfo->serviceCenterDesc.empty()) {
      serviceCenterDescLbl->setAttributedText(
          highlightedText(serviceCenterInfo->serviceCenterDesc, searchText));
    }
  }
  if (serviceCenterCodeLbl) {
    serviceCenterCodeLbl->setBackgroundColor(platform::ui::UIColor::white());
    const auto code = serviceCenterInfo ? serviceCenterInfo->serviceCenter : std::string();
    // The brackets match those used in `configure`, so the marked range lines up with the shown
    // text.
    serviceCenterCodeLbl->setAttributedText(highlightedText("(" + code + ")", searchText));
  }
}

}  // namespace tallowmere
