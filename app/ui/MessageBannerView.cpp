/*
 * Shows a success or an error banner over a screen for two seconds. A builder, made from a look's
 * image name and colour, lays out in code a full-screen content view with a 90-point coloured body
 * 20 points down, holding an icon and a multi-line white label. When the owner is a
 * MessageBannerView, the builder writes those views and the body's top constraint into its
 * outlets. display makes the right subclass at screen size, sets the text, drops the top margin to
 * 0, adds the banner to the owner's root view and lowers the navigation bar's layer. After the
 * delay it removes the banner, restores the bar and runs the completion.
 */
#include "app/ui/MessageBannerView.h"

#include "app/core/AppManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/NibLoading.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;

constexpr CGFloat kBodyHeight = 90;
constexpr CGFloat kNibTopMargin = 20;
constexpr CGFloat kImageSide = 30;
constexpr CGFloat kInset = 16;
constexpr double kShownSeconds = 2;

platform::ui::UINib::Builder builderFor(const char* imageName, platform::ui::UIColor color) {
  return [imageName, color](platform::ui::NibBuilder& nib, platform::ui::UIResponder* owner) {
    const auto* ownerView = dynamic_cast<const platform::ui::UIView*>(owner);
    // Without an owner view, the builder lays out for 375 × 667.
    const auto screen = ownerView ? ownerView->bounds().size : platform::ui::CGSize{375, 667};
    auto content = nib.make<platform::ui::UIView>(CGRect(0, 0, screen.width, screen.height));
    auto body = nib.make<platform::ui::UIView>(CGRect(0, kNibTopMargin, screen.width, kBodyHeight));
    body->setBackgroundColor(color);
    auto image = nib.make<platform::ui::UIImageView>(
        CGRect(kInset, (kBodyHeight - kImageSide) / 2, kImageSide, kImageSide));
    image->setImage(platform::ui::UIImage::named(imageName));
    auto label = nib.make<platform::ui::UILabel>(
        CGRect(2 * kInset + kImageSide, 0, screen.width - 3 * kInset - kImageSide, kBodyHeight));
    label->setFont(Utils::font(helveticaFontName, 16));
    label->setTextColor(platform::ui::UIColor::white());
    label->setNumberOfLines(0);
    body->addSubview(image);
    body->addSubview(label);
    content->addSubview(body);
    auto topMargin = body->topAnchor().constraintEqualTo(content->topAnchor(), kNibTopMargin);
    topMargin->setActive(true);
    // The outlets are bound only when the owner is a MessageBannerView; for any other owner the
    // views are built but nothing points at them.
    if (auto* self = dynamic_cast<MessageBannerView*>(owner)) {
      self->mainMessageView = body;
      self->imageMessageStatus = image;
      self->labelMessageText = label;
      self->topMarginLayoutConstraint = topMargin;
    }
    return std::vector<std::shared_ptr<platform::ui::UIView>>{content};
  };
}

void setBarDepth(const std::shared_ptr<platform::ui::UIViewController>& owner, CGFloat z) {
  if (auto navigation = owner->navigationController()) {
    // display sets the bar's layer to −1 while the banner shows and puts it back to 0 afterwards.
    navigation->navigationBar()->layer()->setZPosition(z);
  }
}

}  // namespace

MessageBannerView::MessageBannerView(CGRect frame, const Look& look) : UIView(frame) {
  // The builder must bind the outlets here, because the next line already uses labelMessageText.
  loadNibContent(*this, look.nibName, builderFor(look.imageName, look.color), bounds());
  labelMessageText->setFont(Utils::scaled(labelMessageText->font(), 16));
}

SuccessMessageView::SuccessMessageView(CGRect frame)
    : MessageBannerView(frame, {"SuccessMessageView", "success_icon", {0.16, 0.55, 0.27, 1}}) {}

ErrorMessageView::ErrorMessageView(CGRect frame)
    : MessageBannerView(
          frame, {"ErrorMessageView", "error_icon", {207 / 255.0, 11 / 255.0, 42 / 255.0, 1}}) {}

void MessageBannerView::layoutSubviews() {
  UIView::layoutSubviews();
  auto body = mainMessageView.get();
  if (!body) return;
  auto frame = body->frame();
  // The body's y follows the constraint's constant: 20 from the builder, then 0 once display sets
  // it, which moves the body to the top.
  frame.origin.y = topMarginLayoutConstraint->constant();
  body->setFrame(frame);
}

void MessageBannerView::display(const std::shared_ptr<platform::ui::UIViewController>& owner,
                                Kind kind, const std::optional<std::string>& message,
                                std::function<void()> completion) {
  const CGRect screen(0, 0, Utils::screenWidth(), Utils::screenHeight());
  std::shared_ptr<MessageBannerView> banner;
  if (kind == Kind::success) {
    banner = std::make_shared<SuccessMessageView>(screen);
  } else {
    banner = std::make_shared<ErrorMessageView>(screen);
  }
  banner->setBackgroundColor(popupBackdropColor);
  banner->labelMessageText->setText(message.value_or(""));
  // Together with setNeedsLayout, this makes the next layoutSubviews move the body up to y 0.
  banner->topMarginLayoutConstraint->setConstant(0);
  banner->setNeedsLayout();
  owner->view()->addSubview(banner);
  setBarDepth(owner, -1);
  // The closure holds owner and banner strongly, so both live until the banner is removed after
  // kShownSeconds.
  AppManager::shared().runOnMainAfterDelay(
      [owner, banner, completion = std::move(completion)] {
        banner->removeFromSuperview();
        setBarDepth(owner, 0);
        if (completion) completion();
      },
      kShownSeconds);
}

}  // namespace tallowmere
