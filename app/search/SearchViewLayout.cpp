// The storyboard scene of the search screen, laid out for the 375-point design width, and the
// actions its controls send.
#include <memory>
#include <vector>

#include "app/model/CoreDataManager.h"
#include "app/search/SearchCriteriaView.h"
#include "app/search/SearchResultCells.h"
#include "app/search/SearchScreenLayout.h"
#include "app/search/SearchViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/SearchView.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;
using Attribute = ui::NSLayoutConstraint::Attribute;

// The design width; the root view is built 375 wide and 667 high, and the panel width is 375 - 2 *
// 16 = 343.
constexpr CGFloat kWidth = 375;
constexpr CGFloat kPanelWidth = 343;
constexpr CGFloat kInset = 16;
// The least height of a panel option; `stretchOption` starts from it and only grows it.
constexpr CGFloat kOptionHeight = 40;
// Product rows are 35 high with 7 between, so the four rows take 4 * 35 + 3 * 7 = 161 points.
constexpr CGFloat kRowHeight = 35;
constexpr CGFloat kRowGap = 7;

// A 100 by 20 placeholder frame that callers replace; the label is already a subview of `parent`
// when returned.
std::shared_ptr<ui::UILabel> makeLabel(ui::NibBuilder& nib, ui::UIView& parent, bool bold = false,
                                       int lines = 1) {
  auto label = nib.make<ui::UILabel>(CGRect(0, 0, 100, 20));
  label->setFont(Utils::font(bold ? helveticaBoldFontName : helveticaFontName, 16));
  label->setNumberOfLines(lines);
  parent.addSubview(label);
  return label;
}

// A constant-only height constraint (no second item), added to the view itself; the panel reads
// its constant to decide whether the view is shown at all.
std::shared_ptr<ui::NSLayoutConstraint> heightConstraint(const std::shared_ptr<ui::UIView>& view,
                                                         CGFloat height) {
  auto constraint =
      ui::NSLayoutConstraint::make(view, Attribute::height, ui::NSLayoutConstraint::Relation::equal,
                                   nullptr, Attribute::notAnAttribute, 1, height);
  view->addConstraint(constraint);
  return constraint;
}

// The no-match panel: title, message, the check-in option, the product rows and the
// add-equipment option, stacked top to bottom; the rows and the add-equipment option take the
// heights their constraints give (0 hides them), and the panel grows to fit.
class CheckInAnywayPanel : public ui::UIView {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "CheckInAnywayPanel"; }

  Outlet<ui::UILabel> title;
  Outlet<ui::UIImageView> close;
  Outlet<ui::UILabel> message;
  Outlet<ui::UIView> checkInOption;
  Outlet<ui::UIView> criteria;
  Outlet<ui::NSLayoutConstraint> criteriaHeight;
  Outlet<ui::UIView> addEquipmentOption;
  Outlet<ui::NSLayoutConstraint> addEquipmentHeight;

  Outlet<ui::UILabel> selectCriteria;
  std::vector<std::shared_ptr<ui::UIView>> productRows;

  // Order matters: the width is fixed first, then option captions are measured at that width, the
  // criteria are stacked, and only then are parts placed top to bottom.
  void layoutSubviews() override {
    UIView::layoutSubviews();
    // As wide as the list under it, a phone's or a pad's, 16 points inside the screen's sides.
    if (const auto screen = superview()) {
      auto frame = this->frame();
      // On a 375-wide screen this gives 375 - 32 = 343, the design panel width.
      frame.size.width = screen->bounds().width() - 2 * kInset;
      setFrame(frame);
    }
    const CGFloat width = bounds().width();
    // Content width inside the panel's 16-point sides; 311 for a 343-wide panel.
    const CGFloat inner = width - 2 * kInset;
    const CGFloat checkInHeight = stretchOption(checkInOption, width);
    const CGFloat addEquipmentContent = stretchOption(addEquipmentOption, width);
    const CGFloat criteriaContent = stackCriteria(inner);
    CGFloat top = 12;
    // The title stops 32 points short so it never runs under the 24-point close icon at the right.
    if (title) title->setFrame(CGRect(kInset, top, inner - 32, 24));
    if (close) close->setFrame(CGRect(width - 36, top, 24, 24));
    // 24 for the title row plus an 8-point gap.
    top += 32;
    if (message) {
      // The message wraps at the inner width and is never shorter than 20 points, even when it has
      // no text.
      const CGFloat height = std::max<CGFloat>(
          20, Utils::heightForLabelText(message->text().value_or(""), message->font(), inner));
      message->setFrame(CGRect(kInset, top, inner, height));
      top += height + 8;
    }
    if (checkInOption) {
      checkInOption->setFrame(CGRect(0, top, width, checkInHeight));
      top += checkInHeight;
    }
    // `place` returns the next top, so a hidden criteria block or add-equipment option adds no
    // height.
    top = place(criteria, criteriaHeight, criteriaContent, top);
    top = place(addEquipmentOption, addEquipmentHeight, addEquipmentContent, top);
    auto frame = this->frame();
    // A 12-point bottom margin, matching the 12 points above the title.
    frame.size.height = top + 12;
    setFrame(frame);
  }

 private:
  // An option's caption runs from beside its radio mark to the panel's inner edge, as high as
  // its text needs; the option's height. A caption that just misses one line shrinks a little
  // rather than leave its last word alone below.
  static CGFloat stretchOption(const Outlet<ui::UIView>& option, CGFloat width) {
    CGFloat height = kOptionHeight;
    if (!option) return height;
    constexpr CGFloat kLeastScale = 0.9;
    // 28 is the 20-point radio mark plus an 8-point gap; for a 343-wide panel the caption gets 343
    // - 32 - 28 = 283 points.
    const CGFloat captionWidth = width - 2 * kInset - 28;
    for (const auto& view : option->subviews()) {
      if (auto caption = std::dynamic_pointer_cast<ui::UILabel>(view)) {
        const auto text = caption->text().value_or("");
        const auto& font = caption->font();
        // Example at 283 points: text 300 wide at full size but 270 at 90% stays on one line and
        // shrinks; text 320 wide (288 at 90%) wraps to two lines instead.
        const bool shrinks =
            ui::textMetrics().width(text, font) > captionWidth &&
            ui::textMetrics().width(text, font.withSize(font.pointSize() * kLeastScale)) <=
                captionWidth;
        caption->setNumberOfLines(shrinks ? 1 : 2);
        caption->setAdjustsFontSizeToFitWidth(shrinks);
        caption->setMinimumScaleFactor(kLeastScale);
        // Only a wrapping caption can raise the option: its text height plus 16 points of padding,
        // never below 40.
        if (!shrinks) {
          height = std::max(height, Utils::heightForLabelText(caption->text().value_or(""),
                                                              caption->font(), captionWidth) +
                                        16);
        }
        // The caption spans the option's height as measured so far.
        caption->setFrame(CGRect(kInset + 28, 0, captionWidth, height));
      }
    }
    return height;
  }
  // "Select Criteria" and the product rows below it; the height they take.
  CGFloat stackCriteria(CGFloat width) {
    CGFloat top = 0;
    if (selectCriteria) {
      const CGFloat height =
          std::max<CGFloat>(22, Utils::heightForLabelText(selectCriteria->text().value_or(" "),
                                                          selectCriteria->font(), width));
      selectCriteria->setFrame(CGRect(kInset, 0, width, height));
      // 6 points between the label and the first row; with the 22-point minimum the first row
      // starts at 28.
      top = height + 6;
    }
    for (const auto& row : productRows) {
      row->setFrame(CGRect(kInset, top, width, kRowHeight));
      // Re-fits the title and tick to the new width; the row itself keeps the 35-point height.
      stretchRow(*row, width);
      top += kRowHeight + kRowGap;
    }
    // Drops the trailing gap after the last row; e.g. 22 + 6 + 4 * 35 + 3 * 7 = 189 points.
    return productRows.empty() ? top : top - kRowGap;
  }
  // A product row: letters, then its title up to the tick at the right.
  static void stretchRow(ui::UIView& row, CGFloat width) {
    // Relies on the subview order built in `layout`: letters, title, tick; a row with fewer parts
    // is left as it is.
    const auto& parts = row.subviews();
    if (parts.size() < 3) return;
    // The title starts at 48 (letters at 8, 36 wide, plus 4) and stops 36 short of the right edge,
    // clear of the 20-point tick at width - 30.
    parts[1]->setFrame(CGRect(48, 0, width - 84, kRowHeight));
    parts[2]->setFrame(CGRect(width - 30, 8, 20, 20));
  }

  // A part the constraint shows (a constant above 0) or hides (0); shown, it takes the height
  // of what it holds, so no empty band stays below its content.
  CGFloat place(const Outlet<ui::UIView>& part, const Outlet<ui::NSLayoutConstraint>& height,
                CGFloat content, CGFloat top) {
    // A missing part leaves `top` unchanged; a missing constraint counts as hidden.
    if (!part) return top;
    const bool shown = height && height->constant() > 0;
    part->setHidden(!shown);
    const CGFloat taken = shown ? content : 0;
    // A hidden part still gets a zero-height frame at `top`.
    part->setFrame(CGRect(0, top, bounds().width(), taken));
    return top + taken;
  }
};

// A radio mark and its caption, one option of the panel.
std::shared_ptr<ui::UIView> makeOption(ui::NibBuilder& nib, ui::UIView& panel,
                                       Outlet<ui::UIImageView>& radio, Outlet<ui::UILabel>& caption,
                                       CGFloat height) {
  // Clipping keeps the caption and mark invisible while the option's frame is zero high, as the
  // add-equipment option starts.
  auto option = nib.make<ui::UIView>(CGRect(0, 0, kPanelWidth, height));
  option->setClipsToBounds(true);
  panel.addSubview(option);
  auto mark = nib.make<ui::UIImageView>(CGRect(kInset, 10, 20, 20));
  option->addSubview(mark);
  // The outlets are filled through references, so the screen's own fields point at the views made
  // here.
  radio = mark;
  auto text = makeLabel(nib, *option, false, 2);
  text->setFrame(CGRect(kInset + 28, 0, kPanelWidth - 2 * kInset - 28, kOptionHeight));
  caption = text;
  return option;
}

// Pointers to the screen's four outlets of one row, so a single loop can create and assign them;
// `criterion` supplies the row's letters.
struct ProductRow {
  Outlet<ui::UIView>* row;
  Outlet<ui::UILabel>* letters;
  Outlet<ui::UILabel>* title;
  Outlet<ui::UIImageView>* tick;
  SearchCriteriaOptions criterion;
};

}  // namespace

// Subviews are added in drawing order: the panel comes after the table, so it lies above the
// results.
void SearchViewController::layout(ui::NibBuilder& nib, SearchViewController& screen) {
  auto root = nib.make<ui::UIView>(CGRect(0, 0, kWidth, 667));
  root->setBackgroundColor(ui::UIColor::white());

  // Vertical stack of the design: chip at 12 (30 high), search field at 52 (40 high), table from
  // 100 to the bottom, 667 - 100 = 567.
  auto chip = SearchCriteriaView::make(nib, CGRect(kInset, 12, SearchCriteriaView::chipWidth, 30));
  root->addSubview(chip);
  screen.searchCriteriaView = chip;
  auto search = SearchView::make(nib, CGRect(kInset, 52, kWidth - 2 * kInset, 40));
  search->layer()->setBorderWidth(1);
  search->layer()->setBorderColor(ui::UIColor::lightGray());
  root->addSubview(search);
  screen.searchView = search;

  auto table = nib.make<ui::UITableView>(CGRect(0, 100, kWidth, 567));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->setEstimatedRowHeight(150);
  table->registerNib(SearchResultCell::nib(), SearchResultCell::identifier);
  table->registerNib(CustSearchResultCell::nib(), CustSearchResultCell::identifier);
  root->addSubview(table);
  screen.tableView = table;
  followWidth(*root, *search, *table);

  // Same top as the table; the 480 height is a placeholder that `layoutSubviews` replaces with the
  // fitted height.
  auto panel = nib.make<CheckInAnywayPanel>(CGRect(kInset, 100, kPanelWidth, 480));
  panel->setBackgroundColor(ui::UIColor::white());
  addShadow(*panel, ui::UIColor::black(), 0, 2, 0.3, 6);
  root->addSubview(panel);
  screen.serialNumberCheckInAnywayView = panel;
  // Each chained assignment makes one view both the screen's outlet and the panel's.
  screen.lblNoMatchFoundTitle = panel->title = makeLabel(nib, *panel, true);
  auto close = nib.make<ui::UIImageView>(ui::UIImage::named("close_icon"));
  panel->addSubview(close);
  screen.closeCheckInViewIcon = panel->close = close;
  screen.labelSerialNumberNotPresent = panel->message = makeLabel(nib, *panel, false, 0);

  // The check-in option is built at the full 40 points; its visibility is not governed by a
  // constraint.
  auto checkIn =
      makeOption(nib, *panel, screen.optionOneImageView, screen.lblCheckInAnyway, kOptionHeight);
  screen.lblCheckInAnyway->setText(CoreDataManager::shared().localizedText(
      "CheckInWithSerialNum", "Check-In with the Serial #"));
  screen.checkInOptionView = panel->checkInOption = checkIn;

  // The product rows: the criterion's letters, the row's title and a tick.
  auto criteria = nib.make<ui::UIView>(CGRect(0, 0, kPanelWidth, 200));
  criteria->setClipsToBounds(true);
  panel->addSubview(criteria);
  panel->criteria = criteria;
  // Any constant above 0 shows the criteria block; the block then takes its content height, not
  // 200.
  auto criteriaHeight = heightConstraint(criteria, 200);
  screen.criatariaViewLayoutConstraint = panel->criteriaHeight = criteriaHeight;
  auto selectCriteria = makeLabel(nib, *criteria);
  selectCriteria->setFrame(CGRect(kInset, 0, kPanelWidth - 2 * kInset, 22));
  selectCriteria->setText(
      CoreDataManager::shared().localizedText("SelectCriteria", "Select Criteria"));
  screen.lblSelectCriteria = panel->selectCriteria = selectCriteria;
  // The four rows in display order, each tied to the criterion that `goToProductSearch` receives
  // when it is tapped.
  const ProductRow rows[] = {
      {&screen.one, &screen.lblProductCategory, &screen.lblProductCategoryTitle, &screen.tickOne,
       SearchCriteriaOptions::ProductCategories},
      {&screen.two, &screen.lblProductLine, &screen.lblProdductLineTitle, &screen.tickTwo,
       SearchCriteriaOptions::ProductLine},
      {&screen.three, &screen.lblManufacture, &screen.lblManufactureTitle, &screen.tickThree,
       SearchCriteriaOptions::Manufacturer},
      {&screen.four, &screen.lblModel, &screen.lblModelTitle, &screen.tickFour,
       SearchCriteriaOptions::Model},
  };
  // 22 for the "Select Criteria" label plus a 6-point gap, the same start `stackCriteria` uses.
  CGFloat top = 28;
  for (const auto& row : rows) {
    auto view = nib.make<ui::UIView>(CGRect(kInset, top, kPanelWidth - 2 * kInset, kRowHeight));
    criteria->addSubview(view);
    auto letters = makeLabel(nib, *view, true);
    letters->setFrame(CGRect(8, 0, 36, kRowHeight));
    letters->setTextAlignment(ui::NSTextAlignment::center);
    letters->setText(std::string(symbolText(row.criterion)));
    auto title = makeLabel(nib, *view);
    // 311 - 84 = 227 points for the title in a design-width row.
    title->setFrame(CGRect(48, 0, view->bounds().width() - 84, kRowHeight));
    auto tick = nib.make<ui::UIImageView>(ui::UIImage::named("tick"));
    tick->setFrame(CGRect(view->bounds().width() - 30, 8, 20, 20));
    // Every tick starts hidden.
    tick->setHidden(true);
    view->addSubview(tick);
    // Kept in the same order as created, so `stackCriteria` restacks them top to bottom.
    panel->productRows.push_back(view);
    *row.row = view;
    *row.letters = letters;
    *row.title = title;
    *row.tick = tick;
    top += kRowHeight + kRowGap;
  }

  // Closed until a user who may add equipment gets the panel.
  auto addEquipment = makeOption(nib, *panel, screen.optionTwoImageView, screen.lblAddEquipment, 0);
  auto addEquipmentHeight = heightConstraint(addEquipment, 0);
  screen.addEquipmentViewLayoutConstraint = panel->addEquipmentHeight = addEquipmentHeight;
  screen.addEquipmentOptionView = panel->addEquipmentOption = addEquipment;

  // The root becomes the screen's view only after the whole tree and every outlet are in place.
  screen.setView(root);
}

void SearchViewController::wireActions() {
  // Taps capture a weak pointer, so a gesture never keeps the screen alive; a tap after the screen
  // is gone does nothing.
  std::weak_ptr<SearchViewController> weak = sharedScreen();
  const auto wire = [&](const auto& outlet, void (SearchViewController::*action)()) {
    // An outlet left empty gets no gesture.
    if (!outlet) return;
    addTapGesture(*outlet.get(), weak, [weak, action](ui::UIGestureRecognizer&) {
      // Calls the member function through the pointer on the locked screen.
      if (auto self = weak.lock()) ((*self).*action)();
    });
  };
  wire(checkInOptionView, &SearchViewController::checkInAnyway);
  wire(addEquipmentOptionView, &SearchViewController::addNewEquipment);
  wire(one, &SearchViewController::goToProductCategorySearch);
  wire(two, &SearchViewController::goToProductLineSearch);
  wire(three, &SearchViewController::goToManufactureSearch);
  wire(four, &SearchViewController::goToModelSearch);
  wire(closeCheckInViewIcon, &SearchViewController::removeSerialNumberCheckInView);
}

}  // namespace tallowmere
