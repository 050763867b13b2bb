// The speed screen's scene: the two speeds across the top, the ring with the running figure in
// its middle, the test server's address, the server, location and carrier rows and TEST AGAIN at
// the bottom, all in the results panel; the round GO button over the ring's place until the
// first test. Laid out with constraints for phones and pads.
#include "app/settings/NetworkSpeedViewController.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIStackView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using Screen = NetworkSpeedViewController;
using layout::placed;

// The side inset of the figures and the rows.
constexpr ui::CGFloat kMargin = 20;
// 0x4A of 255 in each channel, a dark grey, used for titles and the address box border.
constexpr ui::UIColor kTextGrey{0x4A / 255.0, 0x4A / 255.0, 0x4A / 255.0, 1};

std::shared_ptr<ui::UILabel> makeLabel(ui::NibBuilder& nib, const char* face, ui::CGFloat size,
                                       ui::NSTextAlignment alignment) {
  // Each label starts at 150 × 22, has the given face and size in grey text, and is laid out by
  // constraints.
  auto label = placed(nib.make<ui::UILabel>(ui::CGRect(0, 0, 150, 22)));
  label->setFont(Utils::font(face, size));
  label->setTextColor(kTextGrey);
  label->setTextAlignment(alignment);
  return label;
}

// One figure: its title over its value.
std::shared_ptr<ui::UIStackView> makeFigure(ui::NibBuilder& nib, Outlet<ui::UILabel>& titleOutlet,
                                            Outlet<ui::UILabel>& valueOutlet) {
  // The sizes 16 and 30 are the bases that viewDidLoad rescales.
  auto title = makeLabel(nib, "Helvetica", 16, ui::NSTextAlignment::center);
  title->setAdjustsFontSizeToFitWidth(true);
  auto value = makeLabel(nib, "Helvetica-Bold", 30, ui::NSTextAlignment::center);
  value->setTextColor(ui::UIColor::black());
  // The value starts at the same " - " that startTest writes.
  value->setText(" - ");
  auto column = nib.make<ui::UIStackView>(std::vector<std::shared_ptr<ui::UIView>>{title, value});
  column->setAxis(ui::UIStackView::Axis::vertical);
  column->setAlignment(ui::UIStackView::Alignment::fill);
  column->setSpacing(4);
  // The outlets are filled here, so the controller reaches the labels without a storyboard.
  titleOutlet = title;
  valueOutlet = value;
  return column;
}

// A row: its title on the left, its value on the right, wrapping when it is long.
std::shared_ptr<ui::UIView> makeRow(ui::NibBuilder& nib, Outlet<ui::UILabel>& titleOutlet,
                                    Outlet<ui::UILabel>& valueOutlet) {
  auto row = placed(nib.make<ui::UIView>(ui::CGRect(0, 0, 335, 30)));
  auto title = makeLabel(nib, "Helvetica", 18, ui::NSTextAlignment::left);
  auto value = makeLabel(nib, "Helvetica-Bold", 18, ui::NSTextAlignment::right);
  // Zero lines lets a long value wrap instead of cutting it.
  value->setNumberOfLines(0);
  value->setTextColor(ui::UIColor::black());
  // At required priority the title neither stretches nor shrinks, so the value takes any squeeze
  // and wraps.
  ui::setContentHuggingPriority(*title, ui::layoutPriority::required, ui::LayoutAxis::horizontal);
  ui::setContentCompressionResistancePriority(*title, ui::layoutPriority::required,
                                              ui::LayoutAxis::horizontal);
  row->addSubview(title);
  row->addSubview(value);
  // The value is pinned to the row's top and bottom, so the row grows with a wrapped value. The
  // title only has to fit above the bottom. The value keeps at least 12 points from the title.
  ui::NSLayoutConstraint::activate({
      title->leadingAnchor().constraintEqualTo(row->leadingAnchor()),
      title->topAnchor().constraintEqualTo(row->topAnchor()),
      title->bottomAnchor().constraintLessThanOrEqualTo(row->bottomAnchor()),
      value->leadingAnchor().constraintGreaterThanOrEqualTo(title->trailingAnchor(), 12),
      value->trailingAnchor().constraintEqualTo(row->trailingAnchor()),
      value->topAnchor().constraintEqualTo(row->topAnchor()),
      value->bottomAnchor().constraintEqualTo(row->bottomAnchor()),
  });
  titleOutlet = title;
  valueOutlet = value;
  return row;
}

std::shared_ptr<ui::UIButton> makeButton(ui::NibBuilder& nib, ui::UIColor colour,
                                         std::weak_ptr<Screen> weak, void (Screen::*action)()) {
  auto button = placed(nib.make<ui::UIButton>(ui::CGRect(0, 0, 200, 44)));
  button->setTitleColor(colour);
  button->titleLabel()->setFont(Utils::font("Helvetica-Bold", 16));
  button->setBackgroundColor(ui::UIColor::white());
  // The action runs the given member function on the screen only while the screen exists, so a tap
  // after the screen is gone does nothing.
  button->addAction(
      [weak, action](ui::UIControl&) {
        if (auto screen = weak.lock()) ((*screen).*action)();
      },
      ui::UIControl::touchUpInside);
  return button;
}

}  // namespace

void NetworkSpeedViewController::layout(ui::NibBuilder& nib, Screen& screen) {
  const auto weak = screen.weakScreen();
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::white());

  auto panel = placed(nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667)));
  panel->setBackgroundColor(ui::UIColor::white());
  // The panel stays hidden until goAction fades it in.
  panel->setHidden(true);
  root->addSubview(panel);
  layout::pinEdges(*panel, *root);
  screen.viewSpeedTest = panel;

  // The two speeds.
  auto figures = placed(nib.make<ui::UIStackView>(std::vector<std::shared_ptr<ui::UIView>>{
      makeFigure(nib, screen.labelDownloadSpeedTitle, screen.labelDownloadSpeed),
      makeFigure(nib, screen.labelUploadSpeedTitle, screen.labelUploadSpeed)}));
  figures->setAxis(ui::UIStackView::Axis::horizontal);
  figures->setDistribution(ui::UIStackView::Distribution::fillEqually);
  figures->setSpacing(12);
  panel->addSubview(figures);
  ui::NSLayoutConstraint::activate(
      {figures->topAnchor().constraintEqualTo(panel->topAnchor(), 24)});
  // The two speeds split the width equally within the side margins.
  layout::pinSides(*figures, *panel, kMargin);

  // The ring, with the running figure in its middle.
  auto ring = placed(nib.make<ui::CircularProgressView>(ui::CGRect(0, 0, 173, 173)));
  ring->progressColor = palette::themeBlue;
  ring->trackColor = ui::UIColor(0.9, 0.9, 0.9, 1);
  panel->addSubview(ring);
  // The size constraints are kept in outlets, so viewDidLoad can resize the ring for the screen.
  auto width = ring->widthAnchor().constraintEqualToConstant(173);
  auto height = ring->heightAnchor().constraintEqualToConstant(173);
  ui::NSLayoutConstraint::activate({
      ring->topAnchor().constraintEqualTo(figures->bottomAnchor(), 24),
      ring->centerXAnchor().constraintEqualTo(panel->centerXAnchor()),
      width,
      height,
  });
  screen.slider = ring;
  screen.widthSlider = width;
  screen.heightSlider = height;

  auto progress = makeLabel(nib, "Helvetica-Bold", 40, ui::NSTextAlignment::center);
  progress->setTextColor(ui::UIColor::black());
  progress->setText("0");
  // Loopback and fibre figures run to five digits: they shrink to stay inside the ring, clear
  // of its stroke.
  progress->setAdjustsFontSizeToFitWidth(true);
  // The 40-point figure can shrink to 12 points (0.3 × 40).
  progress->setMinimumScaleFactor(0.3);
  auto mbps = makeLabel(nib, "Helvetica", 16, ui::NSTextAlignment::center);
  panel->addSubview(progress);
  panel->addSubview(mbps);
  // The figure's width stays within 0.6 of the ring: 103.8 points at 173. It sits 8 points above
  // centre, with Mbps 2 points below it.
  ui::NSLayoutConstraint::activate({
      progress->centerXAnchor().constraintEqualTo(ring->centerXAnchor()),
      ui::NSLayoutConstraint::make(progress, ui::NSLayoutConstraint::Attribute::width,
                                   ui::NSLayoutConstraint::Relation::lessThanOrEqual, ring,
                                   ui::NSLayoutConstraint::Attribute::width, 0.6, 0),
      progress->centerYAnchor().constraintEqualTo(ring->centerYAnchor(), -8),
      mbps->centerXAnchor().constraintEqualTo(ring->centerXAnchor()),
      mbps->topAnchor().constraintEqualTo(progress->bottomAnchor(), 2),
  });
  screen.labelProgress = progress;
  screen.labelMbps = mbps;

  // The test server's address, in a rounded box.
  auto addressBox = placed(nib.make<ui::UIView>(ui::CGRect(0, 0, 200, 30)));
  addressBox->layer()->setCornerRadius(10);
  addressBox->layer()->setBorderWidth(0.3);
  addressBox->layer()->setBorderColor(kTextGrey);
  // The address box stays hidden until a measurement names the server.
  addressBox->setHidden(true);
  panel->addSubview(addressBox);
  auto address = makeLabel(nib, "Helvetica", 16, ui::NSTextAlignment::center);
  address->setNumberOfLines(0);
  addressBox->addSubview(address);
  layout::pinEdges(*address, *addressBox, {6, 12, 6, 12});
  ui::NSLayoutConstraint::activate({
      addressBox->topAnchor().constraintEqualTo(ring->bottomAnchor(), 20),
      addressBox->centerXAnchor().constraintEqualTo(panel->centerXAnchor()),
      addressBox->leadingAnchor().constraintGreaterThanOrEqualTo(panel->leadingAnchor(), kMargin),
  });
  screen.viewServerAddress = addressBox;
  screen.lableServerAddress = address;

  // Server, location and carrier.
  auto serverRow = makeRow(nib, screen.labelServerNameTitle, screen.labelServerName);
  auto locationRow = makeRow(nib, screen.labelLocationTitle, screen.labelLocation);
  auto carrierRow = makeRow(nib, screen.labelCarrierTitle, screen.labelCarrier);
  auto rows = placed(nib.make<ui::UIStackView>(
      std::vector<std::shared_ptr<ui::UIView>>{serverRow, locationRow, carrierRow}));
  rows->setAxis(ui::UIStackView::Axis::vertical);
  rows->setAlignment(ui::UIStackView::Alignment::fill);
  rows->setSpacing(10);
  panel->addSubview(rows);
  ui::NSLayoutConstraint::activate(
      {rows->topAnchor().constraintEqualTo(addressBox->bottomAnchor(), 16)});
  layout::pinSides(*rows, *panel, kMargin);
  // Only the location and carrier rows are kept in outlets; the server row is reached through its
  // labels.
  screen.viewLocation = locationRow;
  screen.viewCarrier = carrierRow;

  // TEST AGAIN.
  auto again = makeButton(nib, palette::notAvailableOfflineRed, weak, &Screen::restartTest);
  again->layer()->setCornerRadius(22);
  again->layer()->setBorderWidth(2);
  panel->addSubview(again);
  // The bottom gap is kept so viewDidLoad can set it to 5 on short screens. TEST AGAIN also stays
  // at least 16 points below the rows.
  auto bottom = panel->bottomAnchor().constraintEqualTo(again->bottomAnchor(), 20);
  ui::NSLayoutConstraint::activate({
      again->centerXAnchor().constraintEqualTo(panel->centerXAnchor()),
      again->widthAnchor().constraintEqualToConstant(200),
      again->heightAnchor().constraintEqualToConstant(44),
      again->topAnchor().constraintGreaterThanOrEqualTo(rows->bottomAnchor(), 16),
      bottom,
  });
  screen.buttonStartAgain = again;
  screen.testButtonBottom = bottom;

  // GO, where the ring will be.
  auto go = makeButton(nib, palette::themeBlue, weak, &Screen::goAction);
  go->titleLabel()->setFont(Utils::font("Helvetica-Bold", 35));
  // GO goes on the root, not the hidden panel, so it shows before the first test. Its size follows
  // the ring's constraints.
  root->addSubview(go);
  ui::NSLayoutConstraint::activate({
      go->centerXAnchor().constraintEqualTo(ring->centerXAnchor()),
      go->centerYAnchor().constraintEqualTo(ring->centerYAnchor()),
      go->widthAnchor().constraintEqualTo(ring->widthAnchor()),
      go->heightAnchor().constraintEqualTo(ring->heightAnchor()),
  });
  // Half of 173, so GO is round before the first layout; viewDidLayoutSubviews then recomputes it
  // from GO's real height.
  go->layer()->setCornerRadius(86.5);
  go->layer()->setBorderWidth(8);
  screen.buttonGO = go;

  // The root becomes the screen's view, with GO added last and so drawn above the panel.
  screen.setView(root);
}

}  // namespace tallowmere
