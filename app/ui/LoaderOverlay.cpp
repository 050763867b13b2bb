/*
 * Blocks a screen while work runs. Showing lays a tagged view the size of the owner's root view
 * over it, holding a dark rounded box with a spinner, and hiding takes that view off again. Both
 * paths switch touch handling on the root view, and on the navigation bar when there is one,
 * together. Hiding finds overlays only by loaderViewTag, so it removes all of them at once, and it
 * also asks AppManager to hide its blocking overlay.
 */
#include "app/ui/LoaderOverlay.h"

#include "app/core/AppManager.h"
#include "platform/forms/HexColor.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;
using platform::ui::UIView;

constexpr double kBoxSide = 80;
constexpr double kSpinnerSide = 40;

void setScreenInteraction(platform::ui::UIViewController& owner, bool enabled) {
  owner.view()->setUserInteractionEnabled(enabled);
  if (auto navigation = owner.navigationController()) {
    navigation->navigationBar()->setUserInteractionEnabled(enabled);
  }
}

std::shared_ptr<platform::ui::UIActivityIndicatorView> showOverlay(
    platform::ui::UIViewController& owner) {
  const auto& root = owner.view();
  setScreenInteraction(owner, false);

  // The overlay copies the root's frame and centre. It takes no touches itself; the root is
  // already disabled.
  auto overlay = std::make_shared<UIView>(root->frame());
  overlay->setCenter(root->center());
  overlay->setTag(loaderViewTag);
  overlay->setUserInteractionEnabled(false);

  auto box = std::make_shared<UIView>(CGRect(0, 0, kBoxSide, kBoxSide));
  box->setCenter(root->center());
  box->setBackgroundColor(platform::forms::hexStringToUIColor("#444444"));
  box->setAlpha(0.7);
  box->setClipsToBounds(true);
  box->layer()->setCornerRadius(15);

  auto spinner = std::make_shared<platform::ui::UIActivityIndicatorView>(
      CGRect(0, 0, kSpinnerSide, kSpinnerSide));
  spinner->setStyle(platform::ui::UIActivityIndicatorView::Style::whiteLarge);
  // The spinner is centred in box coordinates: 80 / 2 = 40, so the 40-point spinner spans 20 to 60
  // on each axis.
  spinner->setCenter({box->frame().size.width / 2, box->frame().size.height / 2});
  spinner->setUserInteractionEnabled(false);

  box->addSubview(spinner);
  overlay->addSubview(box);
  root->addSubview(overlay);
  spinner->startAnimating();
  return spinner;
}

void hideOverlay(platform::ui::UIViewController& owner) {
  setScreenInteraction(owner, true);
  // The subviews are copied first, so removing matches inside the loop does not change the list
  // being walked.
  const auto subviews = owner.view()->subviews();
  for (const auto& subview : subviews) {
    if (subview->tag() == loaderViewTag) subview->removeFromSuperview();
  }
  AppManager::shared().hideBlockingOverlay();
}

}  // namespace

std::shared_ptr<platform::ui::UIActivityIndicatorView> showLoader(
    platform::ui::UIViewController& owner, bool show) {
  if (show) return showOverlay(owner);
  hideOverlay(owner);
  return nullptr;
}

}  // namespace tallowmere
