/*
 * Implements the UI helpers. The loader overlay is built from a dimming view, a rounded box, a
 * spinner and an optional title. showAlert adds a localised OK button, and the fade and
 * endless-rotation helpers work on the view's layer. Font sizes scale against the 375-point design
 * width. Loader views are found again by loaderTag. Rotation state lives only in the layer's
 * animation under one key, which keeps rotate, isRotating and stopRotating in agreement.
 */
#include "corvina/Utility/ViewHelpers.h"

#include <numbers>

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/Utility/Utility.h"
#include "platform/text/Capitalized.h"
#include "platform/text/NumberText.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

namespace corvina {
namespace {

namespace ui = platform::ui;
using ui::CGRect;

// One key for adding, finding and removing, so a second rotate is detected and stopRotating
// removes the same animation.
constexpr const char* kRotationAnimationKey = "rotationanimationkey";

// Without a navigation controller nothing happens, and only the root view is blocked.
void setNavigationBarInteraction(ui::UIViewController& host, bool enabled) {
  if (auto navigation = host.navigationController())
    navigation->navigationBar()->setUserInteractionEnabled(enabled);
}

}  // namespace

std::shared_ptr<ui::UIActivityIndicatorView> customActivityIndicatory(
    ui::UIViewController& receiver, ui::UIViewController& host, std::optional<bool> startAnimate,
    const std::string& loadingTitle) {
  const auto& root = host.view();
  // The dimming view copies the root's frame and centre; its loaderTag lets a later stop call find
  // it among the root's subviews.
  auto dimming = std::make_shared<ui::UIView>(root->frame());
  dimming->setCenter(root->center());
  dimming->setBackgroundColor(ui::UIColor::black());
  dimming->setAlpha(0.5);
  dimming->setTag(loaderTag);
  dimming->setUserInteractionEnabled(false);
  // Root interaction is switched off here in both modes; the stop branch turns it back on.
  root->setUserInteractionEnabled(false);

  auto box = std::make_shared<ui::UIView>(CGRect(0, 0, 80, 80));
  box->setCenter(root->center());
  // With a title the box is transparent, leaving spinner and text over the dimming view; without
  // one it is a half-transparent grey square.
  if (loadingTitle.empty()) {
    box->setBackgroundColor(ui::UIColor::gray());
    box->setAlpha(0.5);
  } else {
    box->setBackgroundColor(ui::UIColor::clear());
    box->setAlpha(1.0);
  }
  box->setClipsToBounds(true);
  box->layer()->setCornerRadius(15);

  auto spinner = std::make_shared<ui::UIActivityIndicatorView>(CGRect(0, 0, 40, 40));
  spinner->setStyle(ui::UIActivityIndicatorView::Style::large);
  spinner->setColor(ui::UIColor::white());
  // Centre in box coordinates: 80 / 2 = 40 on each axis puts the spinner in the middle of the
  // 80-point box.
  spinner->setCenter({box->frame().width() / 2, box->frame().height() / 2});
  spinner->setUserInteractionEnabled(false);
  setNavigationBarInteraction(host, false);

  auto title = std::make_shared<ui::UILabel>(CGRect(0, 0, 200, 21));
  const auto receiverSize = receiver.view()->frame().size;
  // 50 points below the middle of the receiver's size: a 375 by 667 receiver gives (187.5, 383.5).
  title->setCenter({receiverSize.width / 2, receiverSize.height / 2 + 50});
  title->setText(loadingTitle);
  title->setTextAlignment(ui::NSTextAlignment::center);
  title->setTextColor(ui::UIColor::white());
  title->setNumberOfLines(0);

  // The views are built in both modes; on a stop they are dropped and only the removal loop has an
  // effect.
  if (startAnimate.value_or(false)) {
    root->setUserInteractionEnabled(false);
    box->addSubview(spinner);
    dimming->addSubview(box);
    if (!loadingTitle.empty()) dimming->addSubview(title);
    root->addSubview(dimming);
    spinner->startAnimating();
  } else {
    root->setUserInteractionEnabled(true);
    setNavigationBarInteraction(host, true);
    // A copy of the subview list is iterated, because removeFromSuperview changes the root's own
    // list; every tagged view goes, so stacked loaders are all removed.
    const auto subviews = root->subviews();
    for (const auto& subview : subviews) {
      if (subview->tag() == loaderTag) subview->removeFromSuperview();
    }
  }
  return spinner;
}

void showAlert(ui::UIViewController& receiver, const std::string& title, const std::string& message,
               ui::UIAlertAction::Handler okAction) {
  auto alert =
      std::make_shared<ui::UIAlertController>(title, message, ui::UIAlertController::Style::alert);
  // Takes the host's localised "OK" text; a missing key falls back to the literal "OK" before
  // capitalisation.
  const auto& texts = CorvinaConfiguration::sharedInstance().localizationDetails;
  const auto found = texts.find("OK");
  const auto button = platform::text::capitalized(found != texts.end() ? found->second : "OK");
  alert->addAction(std::make_shared<ui::UIAlertAction>(
      button, ui::UIAlertAction::Style::defaultStyle, std::move(okAction)));
  receiver.present(alert, true);
}

void fadeTransition(ui::UIView& view, double duration) {
  ui::CATransition fade;
  fade.type = ui::CATransition::fade;
  fade.timingFunction = ui::CAMediaTimingFunction::easeInEaseOut;
  fade.duration = duration;
  // The transition type doubles as the animation key.
  view.layer()->addAnimation(fade, ui::CATransition::fade);
}

void rotate(ui::UIView& view, double duration) {
  // The view is unhidden before the check, so rotate on a hidden view that already turns still
  // shows it.
  view.setHidden(false);
  if (isRotating(view)) return;
  ui::CABasicAnimation turn("transform.rotation");
  turn.fromValue = 0.0;
  // Two pi radians, one full turn, computed in float and widened to double.
  turn.toValue = static_cast<double>(std::numbers::pi_v<float> * 2.0f);
  turn.duration = duration;
  turn.repeatCount = ui::CAAnimation::infinity;
  view.layer()->addAnimation(turn, kRotationAnimationKey);
}

bool isRotating(const ui::UIView& view) {
  return view.layer()->animation(kRotationAnimationKey) != nullptr;
}

void stopRotating(ui::UIView& view, bool hideAfterRotation) {
  // The hidden flag is set even when no rotation was running.
  if (isRotating(view)) view.layer()->removeAnimation(kRotationAnimationKey);
  view.setHidden(hideAfterRotation);
}

double getRelativeFontSize(double fontSize) {
  return relativeFontSize(fontSize, SCREEN_WIDTH(), IS_IPAD());
}

double relativeFontSize(double fontSize, double screenWidth, bool isPad) {
  // Pads add instead of multiply: size 16 on a 768-point-wide pad gives 16 + 2 × 768 / 375 ≈ 20.1,
  // while on a 414-point phone it gives 16 × 414 / 375 ≈ 17.7.
  if (isPad) return fontSize + 2 * screenWidth / BASE_WIDTH;
  return fontSize * screenWidth / BASE_WIDTH;
}

ui::UIFont getRelativeFont(const ui::UIFont& font, double size) {
  return font.withSize(getRelativeFontSize(size));
}

ui::UIFont withTraits(const ui::UIFont& font, std::uint32_t traits) {
  // An empty result from the platform falls back to the font as given.
  return font.withTraits(traits).value_or(font);
}

ui::UIFont bold(const ui::UIFont& font) { return withTraits(font, ui::UIFont::traitBold); }

ui::UIFont italic(const ui::UIFont& font) { return withTraits(font, ui::UIFont::traitItalic); }

double rounded(double value, int places) { return platform::text::rounded(value, places); }

}  // namespace corvina
