/*
 * Builds the pieces of a unit screen's navigation bar. unitTitleBarItems stacks a title label and
 * a subtitle label in a fixed-size view, puts a pair of icon buttons in a horizontal stack, and
 * returns both as bar items with a fixed gap between them. Each button holds only a weak pointer
 * to its MainViewController, so the bar does not keep the screen alive, and a tap after the screen
 * is gone does nothing. unitSerialLine gives the localized serial line text.
 */
#include "app/shell/UnitTitleBar.h"

#include "app/model/CoreDataManager.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Utils.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStackView.h"

namespace tallowmere {

namespace ui = platform::ui;
using ui::CGRect;

namespace {

std::shared_ptr<ui::UILabel> titleLine(const std::string& text, ui::CGFloat phoneSize,
                                       ui::CGFloat padSize, ui::UIColor colour) {
  auto label = std::make_shared<ui::UILabel>(CGRect(0, 0, 300, 20));
  // Pad sizes are 4 pt larger in both calls: the title is 16 on phone and 20 on pad, the subtitle
  // 12 and 16.
  label->setFont(Utils::font("Helvetica", Utils::isPad() ? padSize : phoneSize));
  label->setTextAlignment(ui::NSTextAlignment::left);
  label->setTextColor(colour);
  // Half the font size is the least a long line may shrink to.
  label->setMinimumScaleFactor(0.5);
  label->setText(text);
  return label;
}

std::shared_ptr<ui::UIButton> barButton(const std::weak_ptr<MainViewController>& screen,
                                        const char* image, void (MainViewController::*action)()) {
  auto button = std::make_shared<ui::UIButton>(ui::UIButton::ButtonType::custom);
  // Frame and constraints both fix 30 × 30, so the stack view, which lays out by constraints,
  // keeps the button at that size.
  button->setFrame(CGRect(0, 0, 30, 30));
  auto imageView = std::make_shared<ui::UIImageView>(ui::UIImage::named(image));
  imageView->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
  imageView->setTintColor(ui::UIColor::black());
  imageView->setFrame(CGRect(0, 0, 30, 30));
  button->addSubview(imageView);
  ui::NSLayoutConstraint::activate({button->widthAnchor().constraintEqualToConstant(30),
                                    button->heightAnchor().constraintEqualToConstant(30)});
  button->addTarget(
      screen,
      [screen, action](ui::UIControl&) {
        // Each tap calls the member only while the screen exists.
        if (const auto self = screen.lock()) ((*self).*action)();
      },
      ui::UIControl::touchUpInside);
  return button;
}

}  // namespace

std::string unitSerialLine(const std::string& serialNo) {
  auto& texts = CoreDataManager::shared();
  // An empty serial takes its own localized N/A string; otherwise the localized label gets ": "
  // and the serial, so "12345" gives "Serial #: 12345".
  return serialNo.empty() ? texts.localizedText("SerialNumNA", "Serial #: N/A")
                          : texts.localizedText("SerialNum", "Serial #") + ": " + serialNo;
}

ui::UINavigationItem::Items unitTitleBarItems(const std::weak_ptr<MainViewController>& screen,
                                              const std::string& title,
                                              const std::string& subtitle) {
  auto lines = std::make_shared<ui::UIStackView>();
  lines->setAxis(ui::UIStackView::Axis::vertical);
  lines->setDistribution(ui::UIStackView::Distribution::fill);
  lines->setAlignment(ui::UIStackView::Alignment::leading);
  lines->setSpacing(0);
  lines->addArrangedSubview(titleLine(title, 16, 20, ui::UIColor::black()));
  // The subtitle is black at 77% opacity, softer than the title.
  lines->addArrangedSubview(titleLine(subtitle, 12, 16, ui::UIColor::withWhite(0, 0.77)));
  // Starts 10 pt down in the 50 pt tall title view, so the two 20 pt lines fill its lower 40 pt.
  lines->setFrame(CGRect(0, 10, 300, 40));
  auto titleView = std::make_shared<ui::UIView>(CGRect(0, 0, 300, 50));
  titleView->addSubview(lines);

  auto buttons = std::make_shared<ui::UIStackView>();
  buttons->setAxis(ui::UIStackView::Axis::horizontal);
  // Equal spacing with no gap keeps the two buttons side by side, back first and then menu.
  buttons->setDistribution(ui::UIStackView::Distribution::equalSpacing);
  buttons->setAlignment(ui::UIStackView::Alignment::top);
  buttons->setSpacing(0);
  buttons->addArrangedSubview(
      barButton(screen, MainViewController::backIcon, &MainViewController::goBack));
  buttons->addArrangedSubview(
      barButton(screen, MainViewController::hamburgerIcon, &MainViewController::handleMenuToggle));
  // Order matters: the buttons, then a 20 pt fixed space, then the title view, as the left items
  // run from the leading edge.
  return {std::make_shared<ui::UIBarButtonItem>(buttons), ui::UIBarButtonItem::fixedSpace(20),
          std::make_shared<ui::UIBarButtonItem>(titleView)};
}

}  // namespace tallowmere
