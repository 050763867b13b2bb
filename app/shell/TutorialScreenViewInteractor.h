#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/model/IntroScreensDetails.h"
#include "platform/ui/UIPageViewController.h"

namespace platform::ui {
class UIImage;
}

namespace tallowmere {

class PageContentController;

// The tutorial's presenter: it has nothing to pass on.
class TutorialScreenViewPresenter {};

// The tutorial's pages, one per introduction in order, and the request that switches the
// introduction off for the user.
class TutorialScreenViewInteractor : public platform::ui::UIPageViewControllerDataSource {
 public:
  std::shared_ptr<TutorialScreenViewPresenter> output;
  int currentIndex = 0;
  std::vector<IntroScreensDetails::IntroductionInfo> introductions;
  std::shared_ptr<platform::ui::UIPageViewController> pageViewController;
  // By the page's sort order.
  std::map<std::int64_t, std::shared_ptr<platform::ui::UIImage>> introScreensImageCache;

  // The page at `index`, nothing outside the list.
  std::shared_ptr<PageContentController> viewController(int index);
  // Tells the server "don't show again"; stores "showIntroScreen" = "0" on success. The
  // completion runs for every answer, on the request's queue.
  void skipIntro(std::function<void()> completion);

  std::shared_ptr<platform::ui::UIViewController> viewControllerBefore(
      platform::ui::UIPageViewController& pages, platform::ui::UIViewController& page) override;
  std::shared_ptr<platform::ui::UIViewController> viewControllerAfter(
      platform::ui::UIPageViewController& pages, platform::ui::UIViewController& page) override;
  int presentationCount(platform::ui::UIPageViewController& pages) override;
  int presentationIndex(platform::ui::UIPageViewController& pages) override;
};

}  // namespace tallowmere
