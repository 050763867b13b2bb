#pragma once

#include <memory>
#include <optional>

#include "app/model/IntroScreensDetails.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class NibBuilder;
class NSLayoutConstraint;
class UIImage;
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// The tutorial's page view controller; nothing of its own.
class PageViewController : public platform::ui::UIPageViewController {
 public:
  using UIPageViewController::UIPageViewController;
  std::string_view className() const override { return "Tallowmere.PageViewController"; }
};

// One tutorial page: its picture, the "Introduction" title and its text.
class PageContentController : public platform::ui::UIViewController {
 public:
  // The scene "PageContentController" of the storyboard "Onboarding"; nothing for another class.
  static std::shared_ptr<PageContentController> instantiate();
  std::string_view className() const override { return "Tallowmere.PageContentController"; }

  Outlet<platform::ui::UIImageView> imageView;
  Outlet<platform::ui::UILabel> introTitleLbl;
  Outlet<platform::ui::UILabel> introTextLbl;
  std::weak_ptr<platform::ui::NSLayoutConstraint> introTextBottom;
  int pageIndex = 0;
  std::optional<IntroScreensDetails::IntroductionInfo> introductionInfo;
  std::shared_ptr<platform::ui::UIImage> image;

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  static void layout(platform::ui::NibBuilder& nib, PageContentController& page);
};

}  // namespace tallowmere
