// The storyboard scene of the cycle count: the mode control, the camera with its torch and office
// line, the instruction, the office or count line, the typed entry with Go and reset, and FINISH
// SCAN, laid out with constraints.
#include "app/cyclecount/CycleCountScannerViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Palette.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;
using layout::placed;
using ui::CGRect;

namespace {

// Side inset shared by the mode control, office line, instruction, info box, typed field, reset
// button, FINISH SCAN and the torch, so they all line up on both edges.
constexpr ui::CGFloat kMargin = 16;
// The typed field and Go both use this height, so the two line up along one row.
constexpr ui::CGFloat kFieldHeight = 44;

using Screen = CycleCountScannerViewController;

// Makes a label with the Helvetica font at the given size and colour and adds it to the parent.
// The caller adds every constraint that places it.
std::shared_ptr<ui::UILabel> label(ui::NibBuilder& nib, ui::UIView& parent, ui::CGFloat size,
                                   ui::UIColor colour) {
  // The 200 by 20 frame is only a starting frame; the constraints added by the caller set where
  // the label ends up.
  auto made = placed(nib.make<ui::UILabel>(CGRect(0, 0, 200, 20)));
  made->setFont(Utils::font(helveticaFontName, size));
  made->setTextColor(colour);
  // The label is added before it is returned, so callers can constrain it against the parent or
  // its siblings straight away.
  parent.addSubview(made);
  return made;
}

// A button that runs the screen's action while the screen lives.
template <class Button>
void connect(Button& button, const std::weak_ptr<Screen>& screen, void (Screen::*action)()) {
  // The handler holds only a weak pointer, so a button never keeps the screen alive.
  button.addTarget(
      screen,
      [screen, action](ui::UIControl&) {
        // A tap that comes after the screen is gone does nothing.
        if (auto self = screen.lock()) ((*self).*action)();
      },
      ui::UIControl::touchUpInside);
}

}  // namespace

// Builds the whole scene in code and then hands its views to the screen. It also keeps the
// constraints whose constants the screen changes later. The root view is set last, once everything
// is in place.
void CycleCountScannerViewController::layout(ui::NibBuilder& nib, Screen& screen) {
  // Frames taken from the main screen's bounds are only starting values; the constraints decide
  // the final sizes.
  const auto bounds = ui::UIScreen::main().bounds();
  // Every handler below captures this weak pointer rather than the screen itself.
  const std::weak_ptr<Screen> weakScreen = screen.self();
  auto root = nib.make<ui::UIView>(bounds);
  root->setBackgroundColor(ui::UIColor::white());

  auto modes = placed(nib.make<RoundedSegmentedControl>(CGRect(kMargin, 8, 343, 45)));
  modes->setSelectorColor(palette::themeBlue);
  modes->setTextColor(ui::UIColor::darkGray());
  modes->setBorderWidth(1);
  modes->setBorderColor(palette::themeBlue);
  modes->addTarget(
      weakScreen,
      [weakScreen](ui::UIControl&) {
        if (auto self = weakScreen.lock()) self->segmentValueChanged();
      },
      ui::UIControl::valueChanged);
  root->addSubview(modes);
  layout::pinSides(*modes, *root, kMargin);
  // Kept as sagmentControlHeightLayoutConstraint so the screen can change the control's height
  // later.
  auto modesHeight = modes->heightAnchor().constraintEqualToConstant(45);
  ui::NSLayoutConstraint::activate(
      {modes->topAnchor().constraintEqualTo(root->topAnchor(), 4), modesHeight});

  // The camera, and the top view that carries the dimmed overlay and the scan window.
  const auto cameraHeight = cycleCountCameraHeight(Utils::screenHeight(), Utils::isPad());
  auto container = placed(nib.make<ui::UIView>(CGRect(0, 61, bounds.size.width, cameraHeight)));
  container->setBackgroundColor(ui::UIColor::black());
  // Clipping keeps whatever is drawn inside the camera container within its bounds.
  container->setClipsToBounds(true);
  root->addSubview(container);
  layout::pinSides(*container, *root);
  auto containerHeight = container->heightAnchor().constraintEqualToConstant(cameraHeight);
  ui::NSLayoutConstraint::activate(
      {container->topAnchor().constraintEqualTo(modes->bottomAnchor(), 4), containerHeight});
  // The top view is added after the container, so it lies above the camera picture. Its clear
  // background leaves the picture visible where nothing is drawn on it.
  auto top = placed(nib.make<ui::UIView>(CGRect(0, 61, bounds.size.width, cameraHeight)));
  top->setBackgroundColor(ui::UIColor::clear());
  root->addSubview(top);
  // Pinned to every edge of the container, so it follows the container when its height constraint
  // changes.
  layout::pinEdges(*top, *container);

  // The torch is added to the root, not the camera container. It sits over the picture, 12 points
  // below the camera's top and one margin from the right edge.
  auto torch = placed(nib.make<ui::UIImageView>(ui::UIImage::named("icon_torch_light_off")));
  torch->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  root->addSubview(torch);
  // Kept as flashImageViewHeightLayoutConstraint so the screen can resize the torch.
  auto torchHeight = torch->heightAnchor().constraintEqualToConstant(30);
  ui::NSLayoutConstraint::activate(
      {torch->topAnchor().constraintEqualTo(container->topAnchor(), 12),
       torch->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -kMargin),
       torch->widthAnchor().constraintEqualToConstant(30), torchHeight});
  // A tap on the torch icon calls onOrOffFlashLight, and only while the screen lives.
  addTapGesture(*torch, weakScreen, [weakScreen](ui::UIGestureRecognizer&) {
    if (auto self = weakScreen.lock()) self->onOrOffFlashLight();
  });

  // The office line lies on the dimmed strip below the scan window.
  auto officeLine = placed(nib.make<ui::UIView>(CGRect(kMargin, 0, 343, 36)));
  officeLine->layer()->setBorderWidth(1);
  officeLine->layer()->setBorderColor(ui::UIColor::white());
  officeLine->layer()->setCornerRadius(5);
  root->addSubview(officeLine);
  layout::pinSides(*officeLine, *root, kMargin);
  ui::NSLayoutConstraint::activate(
      {officeLine->bottomAnchor().constraintEqualTo(container->bottomAnchor(), -10),
       officeLine->heightAnchor().constraintEqualToConstant(36)});
  auto office = label(nib, *officeLine, 14, ui::UIColor::white());
  auto pencil = placed(nib.make<ui::UIImageView>(ui::UIImage::named("edit_icon")));
  pencil->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  officeLine->addSubview(pencil);
  // The edit button is added after the label and pencil and pinned to every edge of the line. A
  // tap anywhere on the line, pencil included, therefore reaches editEquipmentOffice.
  auto edit = placed(nib.make<ui::UIButton>(ui::UIButton::ButtonType::custom));
  connect(*edit, weakScreen, &Screen::editEquipmentOffice);
  officeLine->addSubview(edit);
  layout::pinEdges(*edit, *officeLine);
  // The pencil is 20 by 20 at the right. The office label ends 8 points before it, so a long
  // office name stops short of the pencil.
  layout::pinSize(*pencil, {20, 20});
  ui::NSLayoutConstraint::activate(
      {office->leadingAnchor().constraintEqualTo(officeLine->leadingAnchor(), 10),
       office->trailingAnchor().constraintEqualTo(pencil->leadingAnchor(), -8),
       office->centerYAnchor().constraintEqualTo(officeLine->centerYAnchor()),
       pencil->trailingAnchor().constraintEqualTo(officeLine->trailingAnchor(), -10),
       pencil->centerYAnchor().constraintEqualTo(officeLine->centerYAnchor())});

  auto instruction = label(nib, *root, 16, ui::UIColor::black());
  // Zero lines lets the instruction wrap to as many lines as its text needs. Its height then
  // pushes the info box and everything below it down.
  instruction->setNumberOfLines(0);
  instruction->setTextAlignment(ui::NSTextAlignment::center);
  layout::pinSides(*instruction, *root, kMargin);
  ui::NSLayoutConstraint::activate(
      {instruction->topAnchor().constraintEqualTo(container->bottomAnchor(), 4)});

  // The office caption and service center, or, in their place, the count.
  auto info = placed(nib.make<ui::UIView>(CGRect(kMargin, 0, 343, 36)));
  root->addSubview(info);
  layout::pinSides(*info, *root, kMargin);
  // 34 points, or taller when the two lines need it (larger type on a pad).
  auto snugHeight = info->heightAnchor().constraintEqualToConstant(34);
  // Low priority lets this give way to two required constraints: the 34-point minimum and the rule
  // that info's bottom stays below the service center label. If the two lines need 38 points, the
  // box is 38; otherwise it stays at 34.
  snugHeight->setPriority(ui::layoutPriority::defaultLow);
  ui::NSLayoutConstraint::activate(
      {info->topAnchor().constraintEqualTo(instruction->bottomAnchor(), 2), snugHeight,
       layout::sizeBound(*info, ui::NSLayoutConstraint::Attribute::height,
                         ui::NSLayoutConstraint::Relation::greaterThanOrEqual, 34)});
  // The caption and the service center label are stacked, each spanning the full width of the info
  // box.
  auto caption = label(nib, *info, 12, palette::disabledGrey);
  auto serviceCenter = label(nib, *info, 14, ui::UIColor::black());
  layout::pinSides(*caption, *info);
  layout::pinSides(*serviceCenter, *info);
  ui::NSLayoutConstraint::activate(
      {caption->topAnchor().constraintEqualTo(info->topAnchor()),
       serviceCenter->topAnchor().constraintEqualTo(caption->bottomAnchor(), 2),
       info->bottomAnchor().constraintGreaterThanOrEqualTo(serviceCenter->bottomAnchor())});
  // The count row shares the info box with the caption lines. The layout places both sets and
  // leaves it to the screen to decide which one shows.
  auto tick = placed(nib.make<ui::UIImageView>(ui::UIImage::named("green_tick")));
  tick->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  info->addSubview(tick);
  layout::pinSize(*tick, {24, 24});
  auto scanned = label(nib, *info, 14, ui::UIColor::black());
  // The 80 by 30 box and the 60-wide, right-aligned quantity label share the right edge and centre
  // line. The label is added after the box, so its text is drawn over the box's right part.
  auto quantityBox = placed(nib.make<ui::UIView>(CGRect(0, 0, 80, 30)));
  info->addSubview(quantityBox);
  layout::pinSize(*quantityBox, {80, 30});
  auto quantity = label(nib, *info, 12, ui::UIColor::black());
  quantity->setTextAlignment(ui::NSTextAlignment::right);
  // The scanned label stretches from 8 points after the tick to 8 points before the quantity
  // label.
  ui::NSLayoutConstraint::activate(
      {tick->leadingAnchor().constraintEqualTo(info->leadingAnchor()),
       tick->centerYAnchor().constraintEqualTo(info->centerYAnchor()),
       scanned->leadingAnchor().constraintEqualTo(tick->trailingAnchor(), 8),
       scanned->trailingAnchor().constraintEqualTo(quantity->leadingAnchor(), -8),
       scanned->centerYAnchor().constraintEqualTo(info->centerYAnchor()),
       quantity->trailingAnchor().constraintEqualTo(info->trailingAnchor()),
       quantity->centerYAnchor().constraintEqualTo(info->centerYAnchor()),
       quantity->widthAnchor().constraintEqualToConstant(60),
       quantityBox->trailingAnchor().constraintEqualTo(info->trailingAnchor()),
       quantityBox->centerYAnchor().constraintEqualTo(info->centerYAnchor())});

  // Typed entry: the field with its close icon, Go, and the reset of a multiple scan.
  auto field = placed(nib.make<ui::UITextField>(CGRect(kMargin, 0, 200, kFieldHeight)));
  field->setFont(Utils::font(helveticaFontName, 14));
  field->layer()->setBorderWidth(1);
  field->layer()->setBorderColor(ui::UIColor::lightGray());
  root->addSubview(field);
  // The close icon is added after the field, so it lies over the field's right end, 6 points in.
  auto closeIcon = placed(nib.make<ui::UIImageView>(ui::UIImage::named("close_icon")));
  root->addSubview(closeIcon);
  layout::pinSize(*closeIcon, {20, 20});
  auto go = placed(nib.make<ui::UIButton>(ui::UIButton::ButtonType::custom));
  go->setBackgroundColor(palette::themeBlue);
  go->setTitleColor(ui::UIColor::white());
  connect(*go, weakScreen, &Screen::goButtonTapped);
  root->addSubview(go);
  // The reset button starts with zero width and no gap after Go. Widening these two constraints
  // makes room for it, and the field shrinks by the same amount.
  auto reset = placed(nib.make<ui::UIButton>(ui::UIButton::ButtonType::custom));
  reset->setImage(ui::UIImage::named("reset_icon"));
  // Clipping keeps the reset image hidden while the button's width is zero.
  reset->setClipsToBounds(true);
  connect(*reset, weakScreen, &Screen::resetMultipleScan);
  root->addSubview(reset);
  auto resetWidth = reset->widthAnchor().constraintEqualToConstant(0);
  auto resetLeading = reset->leadingAnchor().constraintEqualTo(go->trailingAnchor(), 0);
  ui::NSLayoutConstraint::activate(
      {field->topAnchor().constraintEqualTo(info->bottomAnchor(), 4),
       field->leadingAnchor().constraintEqualTo(root->leadingAnchor(), kMargin),
       field->heightAnchor().constraintEqualToConstant(kFieldHeight),
       closeIcon->trailingAnchor().constraintEqualTo(field->trailingAnchor(), -6),
       closeIcon->centerYAnchor().constraintEqualTo(field->centerYAnchor()),
       go->leadingAnchor().constraintEqualTo(field->trailingAnchor(), 8),
       go->centerYAnchor().constraintEqualTo(field->centerYAnchor()),
       go->widthAnchor().constraintEqualToConstant(70),
       go->heightAnchor().constraintEqualToConstant(kFieldHeight), resetLeading, resetWidth,
       reset->heightAnchor().constraintEqualToConstant(30),
       reset->centerYAnchor().constraintEqualTo(field->centerYAnchor()),
       reset->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -kMargin)});

  // FINISH SCAN starts with zero height, 6 points below the field, and clips its content, so
  // nothing of it shows until the screen gives it a height.
  auto finish = placed(nib.make<BorderedButton>(ui::UIButton::ButtonType::custom));
  finish->setBackgroundColor(palette::themeBlue);
  finish->setTitleColor(ui::UIColor::white());
  finish->setCornerRadius(5);
  finish->setClipsToBounds(true);
  connect(*finish, weakScreen, &Screen::finishScanButtonTapped);
  root->addSubview(finish);
  layout::pinSides(*finish, *root, kMargin);
  auto finishHeight = finish->heightAnchor().constraintEqualToConstant(0);
  ui::NSLayoutConstraint::activate(
      {finish->topAnchor().constraintEqualTo(field->bottomAnchor(), 6), finishHeight});

  // The views and constraints are handed to the screen's outlets, which are what its other methods
  // read and change.
  screen.segmentControl = modes;
  screen.sagmentControlHeightLayoutConstraint = modesHeight;
  screen.scannerContainerView = container;
  screen.scannerContainerViewHeightLayoutConstraint = containerHeight;
  screen.scannerTopView = top;
  screen.flashImageView = torch;
  screen.flashImageViewHeightLayoutConstraint = torchHeight;
  screen.equipmentOfficeContainerView = officeLine;
  screen.lblEquipmentOffice = office;
  screen.editImageView = pencil;
  screen.btnEditEquipmentOffice = edit;
  screen.labelBarcodeScan = instruction;
  screen.labelCycleScanOffice = caption;
  screen.labelServiceCenter = serviceCenter;
  screen.imageViewGreenTick = tick;
  screen.labelItemScanned = scanned;
  screen.quantityContainerView = quantityBox;
  screen.labelQuantity = quantity;
  screen.textFieldSerialNumber = field;
  screen.closeIconView = closeIcon;
  screen.btnGo = go;
  screen.resetMultipleScanning = reset;
  screen.resetScanWidthLayoutConstraint = resetWidth;
  screen.resetScanLeadingScanLayoutConstraint = resetLeading;
  screen.btnFinishScan = finish;
  screen.finishScanButtonHeightLayoutConstraint = finishHeight;
  // The root becomes the screen's view only after every outlet is set.
  screen.setView(root);
}

}  // namespace tallowmere
