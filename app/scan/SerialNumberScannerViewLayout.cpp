// The storyboard scene of the barcode scan screen: the camera with its top view, the torch, the
// instruction, and the typed entry with Go; the cycle-count pieces are there, hidden.
#include "app/scan/SerialNumberScannerViewController.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;
using ui::CGRect;

namespace {

// Side inset shared by every row of the screen; the torch also sits this far from the top and the
// right edge.
constexpr ui::CGFloat kMargin = 16;
constexpr ui::CGFloat kGoWidth = 80;
constexpr ui::CGFloat kFieldHeight = 44;

// Creates a label already hidden and adds it under the given parent, which may be the root or the
// quantity box. It returns the label so the caller can store it in an outlet.
std::shared_ptr<ui::UILabel> hiddenLabel(ui::NibBuilder& nib, ui::UIView& root, CGRect frame) {
  auto label = nib.make<ui::UILabel>(frame);
  label->setHidden(true);
  root.addSubview(label);
  return label;
}

}  // namespace

// Frames come from the main screen's bounds, so the scene is sized for the device it runs on
// rather than for a fixed canvas.
void SerialNumberScannerViewController::layout(ui::NibBuilder& nib,
                                               SerialNumberScannerViewController& screen) {
  const auto bounds = ui::UIScreen::main().bounds();
  const auto width = bounds.size.width;
  // The camera takes the screen height divided by 1.6 on a pad or 1.5 on a phone; a 667 pt phone
  // screen gives about 444.7 pt.
  const auto cameraHeight = Utils::screenHeight() / (Utils::isPad() ? 1.6 : 1.5);
  auto root = nib.make<ui::UIView>(bounds);
  root->setBackgroundColor(ui::UIColor::white());

  auto container = nib.make<ui::UIView>(CGRect(0, 0, width, cameraHeight));
  container->setBackgroundColor(ui::UIColor::black());
  container->setClipsToBounds(true);
  root->addSubview(container);
  // This height constraint is kept in scannerContainerViewHeightLayoutConstraint.
  auto containerHeight = container->heightAnchor().constraintEqualToConstant(cameraHeight);
  ui::NSLayoutConstraint::activate({containerHeight});
  // It has the same frame as the camera container, a clear background, and is added after it, so
  // it lies over the camera picture.
  auto top = nib.make<ui::UIView>(CGRect(0, 0, width, cameraHeight));
  top->setBackgroundColor(ui::UIColor::clear());
  root->addSubview(top);

  auto torch = nib.make<ui::UIImageView>(ui::UIImage::named("icon_torch_light_off"));
  // The torch is a 30 pt square in the top-right corner; on a 375 pt wide screen its x is 375 − 16
  // − 30 = 329.
  torch->setFrame(CGRect(width - kMargin - 30, kMargin, 30, 30));
  torch->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  root->addSubview(torch);
  auto torchHeight = torch->heightAnchor().constraintEqualToConstant(30);
  ui::NSLayoutConstraint::activate({torchHeight});
  // Both the torch tap and the Go button capture this weak pointer, so neither keeps the screen
  // alive.
  std::weak_ptr<SerialNumberScannerViewController> weak =
      std::static_pointer_cast<SerialNumberScannerViewController>(screen.sharedController());
  addTapGesture(*torch, weak, [weak](ui::UIGestureRecognizer&) {
    if (auto self = weak.lock()) self->flashOnOffTapped();
  });

  // Rows under the camera start 12 pt below its bottom edge.
  const auto below = cameraHeight + 12;
  auto instruction = nib.make<ui::UILabel>(CGRect(kMargin, below, width - 2 * kMargin, 40));
  instruction->setNumberOfLines(0);
  instruction->setTextAlignment(ui::NSTextAlignment::center);
  instruction->setFont(Utils::scaledFont("", 14));
  root->addSubview(instruction);
  // The label is shifted 28 pt right so the 24 pt tick at the margin fits before it with 4 pt to
  // spare.
  auto scanned = hiddenLabel(nib, *root, CGRect(kMargin + 28, below, width - 2 * kMargin - 28, 24));
  auto tick = nib.make<ui::UIImageView>(ui::UIImage::named("green_tick"));
  tick->setFrame(CGRect(kMargin, below, 24, 24));
  tick->setHidden(true);
  root->addSubview(tick);

  // The 40 pt instruction plus a 12 pt gap puts the entry row 52 pt below it.
  const auto entryTop = below + 52;
  // The field leaves room for Go and an 8 pt gap: 375 − 32 − 80 − 8 = 255 pt on a 375 pt screen.
  const auto fieldWidth = width - 2 * kMargin - kGoWidth - 8;
  auto field = nib.make<ui::UITextField>(CGRect(kMargin, entryTop, fieldWidth, kFieldHeight));
  field->layer()->setBorderWidth(1);
  field->layer()->setBorderColor(ui::UIColor::lightGray());
  root->addSubview(field);
  auto closeIcon = nib.make<ui::UIImageView>(ui::UIImage::named("close_icon"));
  // The 20 pt close icon sits inside the field's right end. With a 255 pt field its x is 16 + 255
  // − 26 = 245, 6 pt in from the edge, and it is vertically centred, since 12 + 20 + 12 = 44.
  closeIcon->setFrame(CGRect(kMargin + fieldWidth - 26, entryTop + 12, 20, 20));
  root->addSubview(closeIcon);
  auto go = nib.make<ui::UIButton>(ui::UIButton::ButtonType::custom);
  go->setFrame(CGRect(width - kMargin - kGoWidth, entryTop, kGoWidth, kFieldHeight));
  go->setBackgroundColor(ui::UIColor::systemBlue());
  go->setTitleColor(ui::UIColor::white());
  go->addTarget(
      weak,
      [weak](ui::UIControl&) {
        if (auto self = weak.lock()) self->goButtonTapped();
      },
      ui::UIControl::touchUpInside);
  root->addSubview(go);

  // The cycle count's pieces, which this screen keeps hidden.
  const auto countTop = entryTop + kFieldHeight + 12;
  auto office = hiddenLabel(nib, *root, CGRect(kMargin, countTop, width - 2 * kMargin, 20));
  auto serviceCenter =
      hiddenLabel(nib, *root, CGRect(kMargin, countTop + 20, width - 2 * kMargin, 20));
  // The quantity box starts 44 pt into the count area, below the two 20 pt labels.
  auto quantityBox = nib.make<ui::UIView>(CGRect(kMargin, countTop + 44, width - 2 * kMargin, 30));
  quantityBox->setHidden(true);
  root->addSubview(quantityBox);
  // This label lives inside the quantity box, so its frame is relative to the box, not to the
  // root.
  auto quantity = hiddenLabel(nib, *quantityBox, CGRect(0, 0, width - 2 * kMargin, 30));
  auto reset = nib.make<ui::UIButton>(ui::UIButton::ButtonType::custom);
  // The reset button starts with no width, and its width and leading constraints repeat that
  // frame.
  reset->setFrame(CGRect(kMargin, countTop + 80, 0, 30));
  reset->setHidden(true);
  root->addSubview(reset);
  auto resetWidth = reset->widthAnchor().constraintEqualToConstant(0);
  auto resetLeading = reset->leadingAnchor().constraintEqualTo(root->leadingAnchor(), kMargin);
  ui::NSLayoutConstraint::activate({resetWidth, resetLeading});

  // Outlets are filled only after every view exists, and the root becomes the screen's view last.
  screen.scannerContainerView = container;
  screen.scannerTopView = top;
  screen.btnGo = go;
  screen.flashImageView = torch;
  screen.imageViewGreenTick = tick;
  screen.labelBarcodeScan = instruction;
  screen.labelItemScanned = scanned;
  screen.labelCycleScanOffice = office;
  screen.labelServiceCenter = serviceCenter;
  screen.labelQuantity = quantity;
  screen.textFieldSerialNumber = field;
  screen.quantityContainerView = quantityBox;
  screen.resetMultipleScanning = reset;
  screen.resetScanWidthLayoutConstraint = resetWidth;
  screen.resetScanLeadingScanLayoutConstraint = resetLeading;
  screen.scannerContainerViewHeightLayoutConstraint = containerHeight;
  screen.flashImageViewHeightLayoutConstraint = torchHeight;
  screen.closeIconView = closeIcon;
  screen.setView(root);
}

}  // namespace tallowmere
