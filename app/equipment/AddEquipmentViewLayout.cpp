// The storyboard scene of the add-equipment screen: the note on required fields, the form's
// table and the Add Equipment button under it, all following the screen's size.
#include "app/equipment/AddEquipmentViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGRect;

constexpr ui::CGFloat kSide = 20;
constexpr ui::CGFloat kButtonHeight = 44;

}  // namespace

void AddEquipmentViewController::layout(ui::NibBuilder& nib, AddEquipmentViewController& screen) {
  // These frames only set starting sizes for a 375 by 667 screen; the constraints at the end
  // decide the final positions.
  auto root = nib.make<ui::UIView>(CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::white());
  auto form = layout::placed(nib.make<ui::UIView>(CGRect(0, 0, 375, 667)));
  root->addSubview(form);
  // The outlets are assigned as each view is made, before the controller's viewDidLoad reads them.
  screen.addEquipmentView = form;

  auto note = layout::placed(nib.make<ui::UILabel>(CGRect(kSide, 10, 335, 16)));
  note->setFont(Utils::font(helveticaFontName, 12));
  note->setTextColor(palette::placeholderBlack);
  note->setNumberOfLines(0);
  form->addSubview(note);
  screen.labelRequired = note;

  // The table's frame height is provisional; the constraints give it whatever height lies between
  // the note and the button.
  auto table = layout::placed(nib.make<ui::UITableView>(CGRect(0, 32, 375, 551)));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->setBackgroundColor(ui::UIColor::clear());
  table->setEstimatedRowHeight(50);
  form->addSubview(table);
  screen.tableViewAddEquipment = table;

  auto button = layout::placed(nib.make<BorderedButton>(ui::UIButton::ButtonType::custom,
                                                        CGRect(kSide, 603, 335, kButtonHeight)));
  button->setTitleColor(ui::UIColor::white());
  button->setBackgroundColor(palette::themeBlue);
  // Half of the 44-point height, so the button's ends are fully rounded.
  button->setCornerRadius(kButtonHeight / 2);
  button->setBorderWidth(1);
  button->setBorderColor(palette::themeBlue);
  button->titleLabel()->setFont(Utils::font(helveticaBoldFontName, 16));
  // Captures the screen weakly, so the button does not keep its own controller alive; a tap after
  // the screen is gone does nothing.
  button->addAction(
      [weak = std::weak_ptr<AddEquipmentViewController>(screen.sharedScreen())](ui::UIControl&) {
        if (const auto shown = weak.lock()) shown->addEquipmentButtonTapped();
      },
      ui::UIControl::touchUpInside);
  form->addSubview(button);
  screen.buttonAddEquipment = button;

  layout::pinEdges(*form, *root);
  layout::pinSides(*note, *form, kSide);
  layout::pinSides(*table, *form);
  layout::pinSides(*button, *form, kSide);
  // This is the vertical chain. The note sits 10 below the top, the table 6 below the note, and
  // the button 10 below the table, 44 tall and 20 above the bottom. The table therefore absorbs
  // every change in screen height.
  ui::NSLayoutConstraint::activate({
      note->topAnchor().constraintEqualTo(form->topAnchor(), 10),
      table->topAnchor().constraintEqualTo(note->bottomAnchor(), 6),
      button->topAnchor().constraintEqualTo(table->bottomAnchor(), 10),
      button->heightAnchor().constraintEqualToConstant(kButtonHeight),
      button->bottomAnchor().constraintEqualTo(form->bottomAnchor(), -20),
  });
  // The root becomes the screen's view only after every outlet and constraint is in place.
  screen.setView(root);
}

}  // namespace tallowmere
