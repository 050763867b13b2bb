#include "app/ui/Presenters.h"

#include "app/model/CoreDataManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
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

}  // namespace tallowmere
