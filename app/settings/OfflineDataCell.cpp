/*
 * Builds and fills a table row that shows one offline-kept unit as six title/value label pairs,
 * with a menu button at the top right. nib() assembles the row in code from the kLines table,
 * stacking twelve labels in one column and recording one height constraint per label in
 * lineHeightConstraints, in the same title-then-value order that fitHeight() walks later.
 * awakeFromNib() sets the localized titles, and configure() fills the values, rescales the fonts,
 * then fits each label's height and the row's frame to the text. A tap on the menu button builds
 * and shows a Continue/Delete drop-down, and the picked item reaches continueSelected or
 * deleteSelected through menuItemChosen().
 */
#include "app/settings/OfflineDataCell.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/CellNib.h"
#include "app/ui/DropDownCustomCell.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGFloat;
using ui::CGRect;
using Label = Outlet<ui::UILabel> OfflineDataCell::*;

// kInset is the left margin of every label; kTop is the gap above the first title and, after
// fitHeight's final adjustment, also the gap below the last value.
constexpr CGFloat kInset = 16;
constexpr CGFloat kTop = 12;
constexpr CGFloat kMenuSize = 30;
// Room the menu button keeps on the right of every line.
constexpr CGFloat kMenuColumn = kMenuSize + 16;
// kTitleGap separates a title from its own value; kLineGap separates a value from the next line's
// title.
constexpr CGFloat kTitleGap = 2;
constexpr CGFloat kLineGap = 8;
// Point sizes before scaling; applyFonts hands them to Utils::scaled on every configure.
constexpr CGFloat kTitleSize = 14;
constexpr CGFloat kValueSize = 16;

// Member pointers to a title outlet and a value outlet, so one table drives building, titling,
// font scaling and height fitting; key is the localization key and defaultTitle its fallback text.
struct Line {
  Label title;
  Label value;
  const char* key;
  const char* defaultTitle;
};

// Order sets each label's slot in lineHeightConstraints as 2 × row, plus 1 for the value;
// unitNoLbl, for example, is slot 3. Both nib() and fitHeight() walk this table, so reordering
// rows keeps the pairing.
constexpr Line kLines[] = {
    {&OfflineDataCell::modelDescTitleLbl, &OfflineDataCell::modelDescLbl, "Equipment", "Equipment"},
    {&OfflineDataCell::unitNoTitleLbl, &OfflineDataCell::unitNoLbl, "Unit", "Unit"},
    {&OfflineDataCell::manufacturerDescTitleLbl, &OfflineDataCell::manufacturerDescLbl,
     "Manufacturer", "Manufacturer"},
    {&OfflineDataCell::productCategoryDescTitleLbl, &OfflineDataCell::productCategoryDescLbl,
     "ProductCategory", "Product Category"},
    {&OfflineDataCell::equipmentTypeTitleLbl, &OfflineDataCell::equipmentTypeLbl,
     "TypeSerialNumber", "Type / Serial #"},
    {&OfflineDataCell::downloadedOnTitleLbl, &OfflineDataCell::downloadedOnLbl, "DownloadedOn",
     "Downloaded On"},
};

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// The lines' width: the list spans the screen.
CGFloat lineWidth() { return ui::UIScreen::main().bounds().size.width - kInset - kMenuColumn; }

// An empty outlet is skipped, so a cell built without its labels can still be configured.
void setText(const Outlet<ui::UILabel>& label, const std::string& text) {
  if (label) label->setText(text);
}

// "Loader (M-U1)"; a description alone where no code was kept.
std::string withCode(const std::string& description, const std::string& code) {
  return code.empty() ? description : description + " (" + code + ")";
}

}  // namespace

// The frames given here are starting frames only; the constraints set the final layout.
std::shared_ptr<ui::UINib> OfflineDataCell::nib() {
  return registeredNib(identifier, [](ui::NibBuilder& nib, ui::UIResponder*) {
    auto cell = nib.make<OfflineDataCell>();
    cell->setFrame(CGRect(0, 0, 375, 300));
    auto& content = *cell->contentView();
    std::shared_ptr<ui::UIView> above;
    // For each line a title label, then a value label, each pinned below the label before it. The
    // very first title pins to the content's top at kTop.
    for (const auto& line : kLines) {
      for (const bool isTitle : {true, false}) {
        auto label = layout::placed(nib.make<ui::UILabel>(CGRect(kInset, 0, 300, 20)));
        label->setFont(Utils::font(isTitle ? helveticaFontName : helveticaBoldFontName,
                                   isTitle ? kTitleSize : kValueSize));
        label->setTextColor(isTitle ? palette::disabledGrey : palette::primaryTextBlack);
        // Titles keep to one line; values wrap without limit (0), which is why fitHeight measures
        // their text.
        label->setNumberOfLines(isTitle ? 1 : 0);
        content.addSubview(label);
        // A 20-point placeholder height that fitHeight later replaces with the measured text
        // height.
        auto height = label->heightAnchor().constraintEqualToConstant(20);
        ui::NSLayoutConstraint::activate(
            {label->leadingAnchor().constraintEqualTo(content.leadingAnchor(), kInset),
             label->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -kMenuColumn),
             above ? label->topAnchor().constraintEqualTo(above->bottomAnchor(),
                                                          isTitle ? kLineGap : kTitleGap)
                   : label->topAnchor().constraintEqualTo(content.topAnchor(), kTop),
             height});
        // Pushed in kLines order, which fitHeight relies on to pair each label with its own
        // constraint.
        cell->lineHeightConstraints.push_back(height);
        (*cell).*(isTitle ? line.title : line.value) = label;
        above = label;
      }
    }
    // The x of 375 - 38 only places the button in the starting frame; the constraints below keep
    // it 8 points from the content's top and right.
    auto menu = layout::placed(nib.make<ui::UIButton>(CGRect(375 - 38, 8, kMenuSize, kMenuSize)));
    menu->setImage(ui::UIImage::named("offline_row_menu"));
    content.addSubview(menu);
    layout::pinSize(*menu, {kMenuSize, kMenuSize});
    ui::NSLayoutConstraint::activate(
        {menu->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -8),
         menu->topAnchor().constraintEqualTo(content.topAnchor(), 8)});
    // Both the target and the action hold the cell weakly, so the button does not keep its own
    // cell alive; a tap after the cell is gone does nothing.
    menu->addTarget(
        std::weak_ptr<ui::UIView>(cell),
        [weak = std::weak_ptr<OfflineDataCell>(cell)](ui::UIControl&) {
          if (const auto shown = weak.lock()) shown->dropDownButtonTapped();
        },
        ui::UIControl::touchUpInside);
    cell->buttonDropDown = menu;
    auto separator = layout::placed(nib.make<ui::UIView>(CGRect(kInset, 299, 343, 1)));
    separator->setBackgroundColor(ui::UIColor::lightGray());
    content.addSubview(separator);
    layout::pinBottomLine(*separator, content, kInset, kInset);
    cell->bottomLineView = separator;
    return std::vector<std::shared_ptr<ui::UIView>>{cell};
  });
}

// If the nib yields nothing or a view of another type, falls back to a bare cell with empty
// outlets, which setText and fitHeight then skip.
std::shared_ptr<OfflineDataCell> OfflineDataCell::make() {
  const auto views = nib()->instantiate();
  auto cell = views.empty() ? nullptr : std::dynamic_pointer_cast<OfflineDataCell>(views.front());
  return cell ? cell : std::make_shared<OfflineDataCell>();
}

// The menu texts are localized once here; menuItemChosen and the menu's cell configuration compare
// picked items against these exact strings.
OfflineDataCell::OfflineDataCell()
    : UITableViewCell(CellStyle::defaultStyle, identifier),
      dropDown(std::make_shared<ui::DropDown>()),
      continueOption(localized("Continue", "Continue")),
      deleteOption(localized("Delete", "Delete")) {
  // No selection highlight; the menu button carries the row's actions.
  setSelectionStyle(SelectionStyle::none);
}

void OfflineDataCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  setupTitles();
}

void OfflineDataCell::setupTitles() {
  for (const auto& line : kLines)
    setText(this->*line.title, localized(line.key, line.defaultTitle));
}

// Two lines join their parts with " / ": type "Loader" and serial "123" give "Loader / 123". An
// empty part still leaves the separator.
void OfflineDataCell::configure(const EquipmentByUnitDetails::ConfigurationInfo& row) {
  setText(modelDescLbl, withCode(row.modelDesc, row.modelCode));
  setText(unitNoLbl, row.unitNo);
  setText(manufacturerDescLbl, row.manufacturer + " / " + row.manufacturerDesc);
  setText(productCategoryDescLbl, withCode(row.productCategoryDesc, row.productCategory));
  setText(equipmentTypeLbl, row.equipmentType + " / " + row.serialNo);
  // The formatter is created on first use and then reused; both templates are set on each call,
  // since the second one leaves it in time form.
  if (!dateFormatter_) dateFormatter_.emplace();
  dateFormatter_->setLocalizedDateFormatFromTemplate("MMM d, yyyy");
  // Date text, then a space, then the 24-hour time of the same instant.
  std::string downloaded = dateFormatter_->string(row.downloadedOn);
  dateFormatter_->setLocalizedDateFormatFromTemplate("HH:mm:ss");
  downloaded += " " + dateFormatter_->string(row.downloadedOn);
  setText(downloadedOnLbl, downloaded);
  // Fonts are rescaled before measuring, because fitHeight measures with each label's current
  // font.
  applyFonts();
  fitHeight();
}

void OfflineDataCell::applyFonts() {
  for (const auto& line : kLines) {
    if (const auto& title = this->*line.title; title) {
      title->setFont(Utils::scaled(title->font(), kTitleSize));
    }
    if (const auto& value = this->*line.value; value) {
      value->setFont(Utils::scaled(value->font(), kValueSize));
    }
  }
}

void OfflineDataCell::fitHeight() {
  // Starts at kTop; each title adds its height + kTitleGap and each value its height + kLineGap.
  // After the loop, the last kLineGap is traded for kTop. With all twelve labels 20 high: 12 +
  // 6×22 + 6×28 + 4 = 316.
  CGFloat height = kTop;
  std::size_t index = 0;
  for (const auto& line : kLines) {
    for (const auto member : {line.title, line.value}) {
      const auto& label = this->*member;
      // The index advances even when a label or constraint is missing, so later labels stay paired
      // with their constraints. A released constraint yields null, and its label then adds nothing
      // to the height.
      const auto constraint =
          index < lineHeightConstraints.size() ? lineHeightConstraints[index].lock() : nullptr;
      ++index;
      if (!label || !constraint) continue;
      const auto text = label->text().value_or("");
      const CGFloat lineHeight =
          Utils::heightForLabelText(text.empty() ? " " : text, label->font(), lineWidth());
      constraint->setConstant(lineHeight);
      height += lineHeight + (member == line.title ? kTitleGap : kLineGap);
    }
  }
  height += kTop - kLineGap;
  // Only the height changes; the origin and width are kept.
  setFrame(CGRect(frame().origin.x, frame().origin.y, frame().size.width, height));
  setNeedsLayout();
}

// The item list is rebuilt and the whole menu set up again on every tap; if show() reports
// failure, the border is left unset.
void OfflineDataCell::dropDownButtonTapped() {
  dropDownDataSource = {continueOption, deleteOption};
  setupMenuList();
  if (!dropDown->show()) return;
  // The list stands out from the row it covers.
  if (const auto list = dropDown->tableView()) {
    list->layer()->setBorderWidth(1);
    list->layer()->setBorderColor(ui::UIColor::lightGray());
  }
}

void OfflineDataCell::setupMenuList() {
  // Anchored on the menu button. The offset moves the list 142 points left and down by the
  // button's height, or by 0 when there is no button.
  dropDown->setAnchorView(buttonDropDown.get());
  const CGFloat anchorHeight = buttonDropDown ? buttonDropDown->bounds().size.height : 0;
  dropDown->setBottomOffset({-142, anchorHeight});
  dropDown->setDirection(ui::DropDown::Direction::any);
  // A tap outside closes the list and goes no further. (The list's automatic mode closes it
  // whenever anything probes the point, as the terminal front end does to find covered items.)
  dropDown->setDismissMode(ui::DropDown::DismissMode::onTap);
  dropDown->setDataSource(dropDownDataSource);
  dropDown->setCellNib(DropDownMediaItemCell::nib());
  // The closure copies the two option texts, so it needs nothing from the cell. Other texts, and
  // cells that are not DropDownMediaItemCell, keep their default look.
  dropDown->customCellConfiguration = [continueText = continueOption, deleteText = deleteOption](
                                          int, const std::string& item, ui::DropDownCell& cell) {
    auto* media = dynamic_cast<DropDownMediaItemCell*>(&cell);
    if (!media) return;
    if (item == continueText) {
      media->setStateImages(ui::UIImage::named("compose_black"),
                            ui::UIImage::named("compose_white"));
    } else if (item == deleteText) {
      media->setStateImages(ui::UIImage::named("delete"), ui::UIImage::named("delete_white"));
    }
  };
  // Empty callbacks replace any set before.
  dropDown->cancelAction = [] {};
  dropDown->willShowAction = [] {};
  dropDown->setWidth(150);
  // The cell is held weakly, so a pick made after the cell is gone is dropped.
  dropDown->selectionAction = [weak = std::weak_ptr<OfflineDataCell>(
                                   std::static_pointer_cast<OfflineDataCell>(sharedView()))](
                                  int, const std::string& item) {
    if (const auto cell = weak.lock()) cell->menuItemChosen(item);
  };
  // Class-wide appearance, reached through the type rather than this dropDown, and set again on
  // every menu set-up.
  auto& appearance = ui::DropDown::appearance();
  appearance.textColor = ui::UIColor::black();
  appearance.selectedTextColor = ui::UIColor::white();
  appearance.backgroundColor = ui::UIColor::white();
  appearance.selectionBackgroundColor = palette::themeBlue;
  appearance.cellHeight = 40;
}

// Any text other than the two option texts is ignored.
void OfflineDataCell::menuItemChosen(const std::string& item) {
  if (item == continueOption) {
    continueSelected();
  } else if (item == deleteOption) {
    deleteSelected();
  }
}

}  // namespace tallowmere
