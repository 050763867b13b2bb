#include "app/ui/Presenters.h"

#include <cctype>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/HexColor.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIView.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;
using platform::ui::UIColor;
using platform::ui::UIViewController;

constexpr std::chrono::duration<double> kBannerSeconds{2.0};
constexpr double kBannerHeight = 64;

void showBanner(std::shared_ptr<UIViewController> controller, std::string message,
                std::function<void()> completion, std::int64_t tag, UIColor color) {
  platform::dispatch::mainQueue().async([=] {
    if (!controller) return;
    const auto& view = controller->view();
    const double width = view->bounds().size.width;
    auto banner = std::make_shared<platform::ui::UIView>(CGRect{{0, 0}, {width, kBannerHeight}});
    banner->setTag(tag);
    banner->setBackgroundColor(color);
    auto label =
        std::make_shared<platform::ui::UILabel>(CGRect{{16, 0}, {width - 32, kBannerHeight}});
    label->setText(message);
    label->setTextColor(UIColor::white());
    label->setNumberOfLines(0);
    banner->addSubview(label);
    view->addSubview(banner);
    platform::dispatch::mainQueue().asyncAfter(kBannerSeconds, [banner, completion] {
      banner->removeFromSuperview();
      if (completion) completion();
    });
  });
}

// Every word with its first letter in upper case and the rest in lower case.
std::string capitalized(std::string text) {
  bool wordStart = true;
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    c = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
    wordStart = std::isspace(byte) != 0;
  }
  return text;
}

std::string okTitle() { return capitalized(CoreDataManager::shared().localizedText("OK", "Ok")); }

// A screen-sized pop-up on the controller's view: title, message and one button that closes
// the pop-up and then runs `tapped`. Absent texts leave their labels empty.
void addPopup(const std::shared_ptr<UIViewController>& controller, std::int64_t tag,
              const std::optional<std::string>& title, const std::optional<std::string>& message,
              std::function<void()> tapped) {
  const auto& view = controller->view();
  const auto bounds = view->bounds();
  auto popup = std::make_shared<platform::ui::UIView>(bounds);
  popup->setTag(tag);
  popup->setBackgroundColor(UIColor(0, 0, 0, 0.62));
  const double width = bounds.size.width - 48;
  auto titleLabel = std::make_shared<platform::ui::UILabel>(CGRect{{24, 120}, {width, 32}});
  titleLabel->setText(title.value_or(""));
  auto messageLabel = std::make_shared<platform::ui::UILabel>(CGRect{{24, 160}, {width, 200}});
  messageLabel->setNumberOfLines(0);
  messageLabel->setText(message.value_or(""));
  auto button = std::make_shared<platform::ui::UIButton>(CGRect{{24, 380}, {width, 44}});
  button->setTitle(okTitle());
  std::weak_ptr<platform::ui::UIView> weakPopup = popup;
  button->addAction(
      [weakPopup, tapped](platform::ui::UIControl&) {
        if (auto shown = weakPopup.lock()) shown->removeFromSuperview();
        if (tapped) tapped();
      },
      platform::ui::UIControl::touchUpInside);
  popup->addSubview(titleLabel);
  popup->addSubview(messageLabel);
  popup->addSubview(button);
  view->addSubview(popup);
}

void setNavigationBarInteraction(const std::shared_ptr<UIViewController>& controller,
                                 bool enabled) {
  if (const auto navigation = controller->navigationController()) {
    navigation->navigationBar()->setUserInteractionEnabled(enabled);
  }
}

}  // namespace

std::shared_ptr<UIViewController> topViewController(std::shared_ptr<UIViewController> controller) {
  if (!controller) return nullptr;
  if (auto navigation = std::dynamic_pointer_cast<platform::ui::UINavigationController>(controller))
    return topViewController(navigation->visibleViewController());
  if (auto tabs = std::dynamic_pointer_cast<platform::ui::UITabBarController>(controller))
    return topViewController(tabs->selectedViewController());
  if (auto presented = controller->presentedViewController()) return topViewController(presented);
  return controller;
}

void showSuccessMessage(std::shared_ptr<UIViewController> controller, std::string message,
                        std::function<void()> completion) {
  showBanner(std::move(controller), std::move(message), std::move(completion), kSuccessBannerTag,
             UIColor(0.16, 0.55, 0.27));
}

void showErrorMessage(std::shared_ptr<UIViewController> controller, std::string message,
                      std::function<void()> completion) {
  showBanner(std::move(controller), std::move(message), std::move(completion), kErrorBannerTag,
             UIColor(207 / 255.0, 11 / 255.0, 42 / 255.0));
}

void showInfoPopup(std::shared_ptr<UIViewController> controller,
                   std::optional<platform::ui::NSAttributedString> styledText,
                   std::string plainText, std::function<void()> okHandler) {
  platform::dispatch::mainQueue().async([=] {
    if (!controller) return;
    const auto& view = controller->view();
    const auto bounds = view->bounds();
    auto popup = std::make_shared<platform::ui::UIView>(bounds);
    popup->setTag(kInfoPopupTag);
    popup->setBackgroundColor(UIColor(0, 0, 0, 0.62));
    const double width = bounds.size.width - 48;
    auto label = std::make_shared<platform::ui::UILabel>(CGRect{{24, 120}, {width, 240}});
    label->setNumberOfLines(0);
    if (styledText) {
      label->setAttributedText(*styledText);
    } else {
      label->setText(plainText);
    }
    auto ok = std::make_shared<platform::ui::UIButton>(CGRect{{24, 380}, {width, 44}});
    ok->setTitle(CoreDataManager::shared().localizedText("OK", "OK"));
    std::weak_ptr<platform::ui::UIView> weakPopup = popup;
    ok->addAction(
        [weakPopup, okHandler](platform::ui::UIControl&) {
          if (auto shown = weakPopup.lock()) shown->removeFromSuperview();
          if (okHandler) okHandler();
        },
        platform::ui::UIControl::touchUpInside);
    popup->addSubview(label);
    popup->addSubview(ok);
    view->addSubview(popup);
  });
}

void showSubmitSuccessPopup(std::shared_ptr<UIViewController> controller,
                            std::optional<std::string> title, std::optional<std::string> message) {
  platform::dispatch::mainQueue().async([=] {
    if (controller) addPopup(controller, kSubmitSuccessPopupTag, title, message, {});
  });
}

void showSubmitFailurePopup(std::shared_ptr<UIViewController> controller,
                            std::optional<std::string> title, std::optional<std::string> message,
                            PopupHandler handler) {
  platform::dispatch::mainQueue().async([=] {
    auto& manager = AppManager::shared();
    if (!controller || manager.customPopupDisplayed) return;
    addPopup(controller, kSubmitFailurePopupTag, title, message, [handler] {
      AppManager::shared().customPopupDisplayed = false;
      if (handler) handler(false);
    });
    manager.customPopupDisplayed = true;
  });
}

std::shared_ptr<platform::ui::UIActivityIndicatorView> showLoader(
    const std::shared_ptr<UIViewController>& controller, bool show) {
  using platform::ui::UIActivityIndicatorView;
  if (!controller) return nullptr;
  const auto& root = controller->view();
  if (!show) {
    root->setUserInteractionEnabled(true);
    setNavigationBarInteraction(controller, true);
    const auto subviews = root->subviews();
    for (const auto& subview : subviews) {
      if (subview->tag() == loaderViewTag) subview->removeFromSuperview();
    }
    AppManager::shared().hideBlockingOverlay();
    return nullptr;
  }
  root->setUserInteractionEnabled(false);
  setNavigationBarInteraction(controller, false);
  auto overlay = std::make_shared<platform::ui::UIView>(root->frame());
  overlay->setCenter(root->center());
  overlay->setTag(loaderViewTag);
  overlay->setUserInteractionEnabled(false);
  auto box = std::make_shared<platform::ui::UIView>(CGRect{{0, 0}, {80, 80}});
  box->setCenter(root->center());
  box->setBackgroundColor(platform::forms::hexStringToUIColor("#444444"));
  box->setAlpha(0.7);
  box->setClipsToBounds(true);
  box->layer()->setCornerRadius(15);
  auto indicator = std::make_shared<UIActivityIndicatorView>(CGRect{{0, 0}, {40, 40}});
  indicator->setStyle(UIActivityIndicatorView::Style::whiteLarge);
  indicator->setCenter({40, 40});
  indicator->setUserInteractionEnabled(false);
  box->addSubview(indicator);
  overlay->addSubview(box);
  root->addSubview(overlay);
  indicator->startAnimating();
  return indicator;
}

void embedChild(std::shared_ptr<UIViewController> owner, std::shared_ptr<UIViewController> child) {
  platform::dispatch::mainQueue().async([owner, child] {
    if (!owner || !child) return;
    owner->view()->addSubview(child->view());
    owner->addChild(child);
    child->didMove(owner.get());
  });
}

void removeEmbeddedChild(std::shared_ptr<UIViewController> child) {
  platform::dispatch::mainQueue().async([child] { detachFromParent(child); });
}

void detachFromParent(const std::shared_ptr<UIViewController>& child) {
  if (!child) return;
  child->willMove(nullptr);
  if (const auto& view = child->viewIfLoaded()) view->removeFromSuperview();
  child->removeFromParent();
}

}  // namespace tallowmere
