/*
 * Builds the interface files of five list cells in code and finishes the cells once they are
 * loaded. Each nib() registers, under the cell's name, a builder that makes a 375 × 44 row with a
 * title label at (16, 12) and stores that label in the cell's outlet through a member pointer; two
 * of the rows also get a tick at the right end. After loading, awakeFromNib or setupUI rescales
 * the title font from the same base size the builder used. HelpItemCell::configure fills the title
 * from a role row and greys it while the app is offline, keeping the first colour it saw so that
 * it can restore it.
 */
#include "app/ui/ListCells.h"

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Role_Authorization.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/CellNib.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/text/Capitalized.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

using platform::ui::CGRect;
using platform::ui::NibBuilder;
using platform::ui::UIImageView;
using platform::ui::UILabel;
using Views = std::vector<std::shared_ptr<platform::ui::UIView>>;

namespace {

// A row cell of 375 × 44 with a title label on its content view.
template <class Cell>
std::shared_ptr<Cell> makeRow(NibBuilder& nib, Outlet<UILabel> Cell::*title, const char* fontName,
                              platform::ui::CGFloat fontSize) {
  // The member pointer lets one template fill whichever outlet holds the title of each cell type.
  auto cell = nib.make<Cell>();
  cell->setFrame(CGRect(0, 0, 375, 44));
  auto label = nib.make<UILabel>(CGRect(16, 12, 300, 20));
  label->setFont(*platform::ui::UIFont::named(fontName, fontSize));
  cell->contentView()->addSubview(label);
  (*cell).*title = label;
  return cell;
}

// A tick at the row's right end.
std::shared_ptr<UIImageView> addTick(NibBuilder& nib, platform::ui::UITableViewCell& cell) {
  // The 20-point square starts at x 335 and ends at 355, which leaves 20 points to the right edge
  // of the 375-point row.
  auto tick = nib.make<UIImageView>(platform::ui::UIImage::named("tick"));
  tick->setFrame(CGRect(335, 12, 20, 20));
  cell.contentView()->addSubview(tick);
  return tick;
}

// An outlet that holds no label is skipped; base is the size the builder set, 14 or 16.
void scale(const Outlet<UILabel>& label, platform::ui::CGFloat base) {
  if (label) label->setFont(Utils::scaled(label->font(), base));
}

}  // namespace

std::shared_ptr<platform::ui::UINib> EquipmentOfficeCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = makeRow(nib, &EquipmentOfficeCell::lblOffice, helveticaFontName, 14);
    cell->tickIcon = addTick(nib, *cell);
    return Views{cell};
  });
}

void EquipmentOfficeCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  scale(lblOffice, 14);
  setSelectionStyle(SelectionStyle::none);
}

std::shared_ptr<platform::ui::UINib> ProductCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = makeRow(nib, &ProductCell::lblProductName, helveticaFontName, 14);
    cell->tickView = addTick(nib, *cell);
    return Views{cell};
  });
}

void ProductCell::awakeFromNib() {
  UITableViewCell::awakeFromNib();
  scale(lblProductName, 14);
  setSelectionStyle(SelectionStyle::none);
  // Every row made from this file starts with its tick hidden.
  if (tickView) tickView->setHidden(true);
}

std::shared_ptr<platform::ui::UINib> SettingItemCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = makeRow(nib, &SettingItemCell::titleLbl, helveticaFontName, 16);
    return Views{cell};
  });
}

void SettingItemCell::setupUI() { scale(titleLbl, 16); }

std::shared_ptr<platform::ui::UINib> HelpItemCell::nib() {
  return registeredNib(identifier, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = makeRow(nib, &HelpItemCell::titleLbl, helveticaFontName, 16);
    // This black is the colour that configure later captures as olderColor.
    cell->titleLbl->setTextColor(palette::primaryTextBlack);
    return Views{cell};
  });
}

void HelpItemCell::configure(const Role_Authorization& row) {
  // The colour is captured only on the first call, before any grey has been written, so later
  // calls return to the file's colour and not to the grey of an earlier offline pass.
  if (!olderColor) olderColor = titleLbl->textColor();
  const auto description = row.roleMenuDescription();
  const auto code = row.roleMenuCode();
  // When either the description or the code is missing, the title keeps whatever text it already
  // had.
  if (description && code) {
    titleLbl->setText(
        CoreDataManager::shared().localizedText(*code, platform::text::capitalized(*description)));
  }
  // Offline mode is read again on each call, so a cell that is configured again follows the
  // current mode.
  titleLbl->setTextColor(AppManager::shared().isOfflineMode() ? palette::disabledGrey
                                                              : *olderColor);
  // The font is rescaled on every configure, not only once.
  setupUI();
}

void HelpItemCell::setupUI() { scale(titleLbl, 16); }

std::shared_ptr<platform::ui::UINib> HelpItemHeaderCell::nib() {
  // The header registers under nibName and differs from the other rows only by its bold font.
  return registeredNib(nibName, [](NibBuilder& nib, platform::ui::UIResponder*) {
    auto cell = makeRow(nib, &HelpItemHeaderCell::titleLbl, helveticaBoldFontName, 16);
    return Views{cell};
  });
}

}  // namespace tallowmere
