// The speed-test screen's scene in the framework's storyboard: the two figures side by side at the
// top, and below them, in the same place, the gathering panel (loader, status line, cancel) and
// the results panel (headline, notes and the report and test-again buttons). Laid out with
// constraints, so it fits phones, pads and the navigation bar above it.
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "corvina/Utility/Utility.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UIStoryboard.h"

namespace corvina {
namespace {

namespace ui = platform::ui;
using ui::CGRect;
using Screen = NetworkSpeedViewController;

// Inset of the figures and both panels from the screen's sides.
constexpr ui::CGFloat kMargin = 20;
// Also the button's starting frame height, which connect halves for the corner radius: 44 gives
// 22, a full pill.
constexpr ui::CGFloat kButtonHeight = 44;
constexpr ui::UIColor kThemeBlue{0x56 / 255.0, 0x91 / 255.0, 0xBA / 255.0, 1};
constexpr ui::UIColor kTextGrey{0x4A / 255.0, 0x4A / 255.0, 0x4A / 255.0, 1};

// The named face at `size`, or the system font at that size when the name is unavailable.
ui::UIFont font(std::string_view name, double size) {
  return ui::UIFont::named(name, size).value_or(ui::UIFont::systemFont(size));
}

// Each constrained view goes through here: autoresizing-mask constraints are switched off so only
// the anchors set next place it, and it joins `parent` before the caller activates any constraint
// against the parent.
template <class View, class... Args>
std::shared_ptr<View> placed(ui::NibBuilder& nib, ui::UIView& parent, Args&&... args) {
  auto view = nib.make<View>(std::forward<Args>(args)...);
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  parent.addSubview(view);
  return view;
}

void activate(const std::vector<std::shared_ptr<ui::NSLayoutConstraint>>& constraints) {
  ui::NSLayoutConstraint::activate(constraints);
}

// A centred, wrapping label across the panel, `gap` below `above`.
std::shared_ptr<ui::UILabel> addLine(ui::NibBuilder& nib, ui::UIView& panel,
                                     const ui::NSLayoutAnchor& above, ui::CGFloat gap,
                                     double size) {
  // The frame is only a starting size; the constraints set position and width, and zero lines lets
  // the text wrap to any height.
  auto label = placed<ui::UILabel>(nib, panel, CGRect(0, 0, 335, 22));
  label->setFont(font(FontConstants::HELVETICA_REGULAR, size));
  label->setTextColor(kTextGrey);
  label->setTextAlignment(ui::NSTextAlignment::center);
  label->setNumberOfLines(0);
  activate({label->topAnchor().constraintEqualTo(above, gap),
            label->leadingAnchor().constraintEqualTo(panel.leadingAnchor()),
            label->trailingAnchor().constraintEqualTo(panel.trailingAnchor())});
  return label;
}

// A pill button across the panel, `gap` below `above`, running `action` on the screen.
std::shared_ptr<ui::UIButton> addButton(ui::NibBuilder& nib, ui::UIView& panel,
                                        const ui::NSLayoutAnchor& above, ui::CGFloat gap,
                                        std::weak_ptr<Screen> screen, void (Screen::*action)()) {
  auto button = placed<ui::UIButton>(nib, panel, CGRect(0, 0, 335, kButtonHeight));
  button->titleLabel()->setFont(font(FontConstants::HELVETICA_BOLD, FontConstants::FONT_SIZE_16));
  // The action holds the screen weakly, so a tap after the screen is freed does nothing and the
  // button does not keep the screen alive.
  button->addAction(
      [screen, action](ui::UIControl&) {
        if (auto shown = screen.lock()) ((*shown).*action)();
      },
      ui::UIControl::touchUpInside);
  // Top, sides and a fixed height; with no bottom constraint here, the caller pins a panel's last
  // button to the panel's bottom.
  activate({button->topAnchor().constraintEqualTo(above, gap),
            button->leadingAnchor().constraintEqualTo(panel.leadingAnchor()),
            button->trailingAnchor().constraintEqualTo(panel.trailingAnchor()),
            button->heightAnchor().constraintEqualToConstant(kButtonHeight)});
  return button;
}

// One figure: its arrow, its title and the number below.
std::shared_ptr<ui::UIStackView> makeFigure(ui::NibBuilder& nib, std::string_view arrow,
                                            std::shared_ptr<ui::UILabel>& title,
                                            std::shared_ptr<ui::UILabel>& figure) {
  // A vertical column with 6 points between arrow, title and figure; the stack overrides these
  // starting frames.
  auto column = nib.make<ui::UIStackView>(CGRect(0, 0, 150, 100));
  column->setAxis(ui::UIStackView::Axis::vertical);
  column->setAlignment(ui::UIStackView::Alignment::fill);
  column->setSpacing(6);
  auto icon = nib.make<ui::UIImageView>(frameworkImage(arrow));
  icon->setContentMode(ui::UIView::ContentMode::center);
  // `title` and `figure` are the screen's own label members passed by reference, so the screen
  // keeps these labels after this returns.
  title = nib.make<ui::UILabel>(CGRect(0, 0, 150, 20));
  title->setFont(font(FontConstants::HELVETICA_REGULAR, FontConstants::FONT_SIZE_16));
  title->setTextAlignment(ui::NSTextAlignment::center);
  figure = nib.make<ui::UILabel>(CGRect(0, 0, 150, 36));
  figure->setFont(font(FontConstants::HELVETICA_BOLD, FontConstants::FONT_SIZE_30));
  figure->setTextAlignment(ui::NSTextAlignment::center);
  // The same placeholder resetStats writes.
  figure->setText(" - ");
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::UIView>>{icon, title, figure})
    column->addArrangedSubview(view);
  return column;
}

// A panel under the figures, across the screen; both panels take the same place.
std::shared_ptr<ui::UIView> makePanel(ui::NibBuilder& nib, ui::UIView& root, ui::UIView& figures) {
  // Both panels get identical constraints, 40 below the figures, kMargin from each side and at
  // most kMargin above the bottom, so they overlap and the screen shows one by hiding the other.
  auto panel = placed<ui::UIView>(nib, root, CGRect(kMargin, 180, 335, 400));
  activate({panel->topAnchor().constraintEqualTo(figures.bottomAnchor(), 40),
            panel->leadingAnchor().constraintEqualTo(root.leadingAnchor(), kMargin),
            panel->trailingAnchor().constraintEqualTo(root.trailingAnchor(), -kMargin),
            panel->bottomAnchor().constraintLessThanOrEqualTo(root.bottomAnchor(), -kMargin)});
  return panel;
}

std::shared_ptr<ui::UIImageView> addIcon(ui::NibBuilder& nib, ui::UIView& panel,
                                         std::string_view name) {
  auto icon = placed<ui::UIImageView>(nib, panel, frameworkImage(name));
  // Top-centred in the panel, giving the line below something to hang from.
  activate({icon->topAnchor().constraintEqualTo(panel.topAnchor()),
            icon->centerXAnchor().constraintEqualTo(panel.centerXAnchor())});
  return icon;
}

void layout(ui::NibBuilder& nib, Screen& screen) {
  // The actions built here capture only this weak pointer, so the view tree holds no strong
  // reference to the screen through them.
  const auto weak = screen.weakScreen();
  // The root starts at the main screen's bounds and becomes the screen's view through setView at
  // the end.
  auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::white());

  // The figures.
  auto figures = placed<ui::UIStackView>(nib, *root, CGRect(kMargin, 32, 335, 100));
  figures->setAxis(ui::UIStackView::Axis::horizontal);
  // Equal-width columns for download and upload; viewDidLoad later sets the gap between them.
  figures->setDistribution(ui::UIStackView::Distribution::fillEqually);
  figures->setAlignment(ui::UIStackView::Alignment::top);
  figures->addArrangedSubview(makeFigure(nib, "download_arrow_icon", screen.labelDownloadSpeedTitle,
                                         screen.labelDownloadSpeed));
  figures->addArrangedSubview(
      makeFigure(nib, "upload_arrow_icon", screen.labelUploadSpeedTitle, screen.labelUploadSpeed));
  // The figures sit 32 points below the root's top and kMargin from each side; both panels hang 40
  // below them.
  activate({figures->topAnchor().constraintEqualTo(root->topAnchor(), 32),
            figures->leadingAnchor().constraintEqualTo(root->leadingAnchor(), kMargin),
            figures->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -kMargin)});
  screen.downloadAndUploadMbpsStackView = figures;

  // The gathering panel.
  auto gathering = makePanel(nib, *root, *figures);
  screen.viewGatheringDiagnosticInfo = gathering;
  auto loader = addIcon(nib, *gathering, "icon_loading_ios");
  screen.imageViewLoader = loader;
  screen.labelGatheringDiagnostic =
      addLine(nib, *gathering, loader->bottomAnchor(), 24, FontConstants::FONT_SIZE_18);
  // connect rounds and borders each button before it lands in its outlet, so the frame height set
  // by addButton must already be in place.
  Screen::connect(screen.buttonCancelTest,
                  addButton(nib, *gathering, screen.labelGatheringDiagnostic->bottomAnchor(), 32,
                            weak, &Screen::cancelTestAction));
  screen.buttonCancelTest->setTitleColor(kThemeBlue);
  screen.buttonCancelTest->titleLabel()->setTextColor(kThemeBlue);
  // Pinning the last button to the panel's bottom gives the panel its height; the panel's
  // less-than-or-equal bottom keeps it above the screen edge.
  activate({screen.buttonCancelTest->bottomAnchor().constraintEqualTo(gathering->bottomAnchor())});

  // The results panel.
  auto results = makePanel(nib, *root, *figures);
  screen.viewSpeedTest = results;
  auto done = addIcon(nib, *results, "icon_success_ios");
  screen.testCompletedLabel =
      addLine(nib, *results, done->bottomAnchor(), 16, FontConstants::FONT_SIZE_18);
  // The headline alone is bold, over two regular notes 8 points apart.
  screen.testCompletedLabel->setFont(
      font(FontConstants::HELVETICA_BOLD, FontConstants::FONT_SIZE_18));
  screen.reportGeneratedLabel = addLine(nib, *results, screen.testCompletedLabel->bottomAnchor(), 8,
                                        FontConstants::FONT_SIZE_18);
  screen.additionalDiagnosticsLabel = addLine(
      nib, *results, screen.reportGeneratedLabel->bottomAnchor(), 8, FontConstants::FONT_SIZE_18);
  Screen::connect(screen.buttonSendReport,
                  addButton(nib, *results, screen.additionalDiagnosticsLabel->bottomAnchor(), 32,
                            weak, &Screen::sendReportAction));
  screen.buttonSendReport->setBackgroundColor(kThemeBlue);
  screen.buttonSendReport->setTitleColor(ui::UIColor::white());
  // Test again sits between the two report buttons and runs restartTest, which, like viewDidLoad,
  // hides the lower report button.
  Screen::connect(screen.buttonStartAgain,
                  addButton(nib, *results, screen.buttonSendReport->bottomAnchor(), 16, weak,
                            &Screen::restartTest));
  screen.buttonStartAgain->setTitleColor(ui::UIColor(167 / 255.0, 30 / 255.0, 35 / 255.0, 1));
  // The lower report button runs the same sendReportAction as the upper one.
  Screen::connect(screen.buttonSendReportWithFailure,
                  addButton(nib, *results, screen.buttonStartAgain->bottomAnchor(), 16, weak,
                            &Screen::sendReportAction));
  screen.buttonSendReportWithFailure->setBackgroundColor(kThemeBlue);
  screen.buttonSendReportWithFailure->setTitleColor(ui::UIColor::white());
  activate({screen.buttonSendReportWithFailure->bottomAnchor().constraintEqualTo(
      results->bottomAnchor())});

  // The way back.
  screen.buttonBack = std::make_shared<ui::UIBarButtonItem>(frameworkImage("back_icon"),
                                                            ui::UIBarButtonItem::Style::plain, weak,
                                                            [weak](ui::UIBarButtonItem&) {
                                                              if (auto shown = weak.lock())
                                                                shown->goBack();
                                                            });
  screen.navigationItem().setLeftBarButtonItem(screen.buttonBack);

  // Installed last, after every outlet above has been assigned.
  screen.setView(root);
}

}  // namespace

// Registers `layout` as this screen's builder in the framework storyboard; get and
// getRootViewController both call this before instantiating.
void NetworkSpeedViewController::registerScene() {
  ui::UIStoryboard::registerScene<NetworkSpeedViewController>(
      std::string(Storyboard), name,
      std::function<void(ui::NibBuilder&, NetworkSpeedViewController&)>(layout));
}

}  // namespace corvina
