#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {

class UIPageViewController;

// The pages either side of a page, and the indicator's figures. Held weakly.
class UIPageViewControllerDataSource {
 public:
  virtual ~UIPageViewControllerDataSource() = default;
  virtual std::shared_ptr<UIViewController> viewControllerBefore(UIPageViewController& pages,
                                                                 UIViewController& page) = 0;
  virtual std::shared_ptr<UIViewController> viewControllerAfter(UIPageViewController& pages,
                                                                UIViewController& page) = 0;
  // The number of dots under the pages (none when 0) and the dot marked first.
  virtual int presentationCount(UIPageViewController& pages) {
    (void)pages;
    return 0;
  }
  virtual int presentationIndex(UIPageViewController& pages) {
    (void)pages;
    return 0;
  }
};

// Shows one page (a child controller) at a time; a swipe asks the data source for the page
// before or after it. With a presentation count it shows a page indicator along its bottom.
class UIPageViewController : public UIViewController {
 public:
  enum class TransitionStyle { pageCurl, scroll };
  enum class NavigationOrientation { horizontal, vertical };
  enum class NavigationDirection { forward, reverse };

  static constexpr CGFloat pageControlHeight = 37;

  explicit UIPageViewController(
      TransitionStyle style = TransitionStyle::scroll,
      NavigationOrientation orientation = NavigationOrientation::horizontal);

  std::string_view className() const override { return "UIPageViewController"; }
  TransitionStyle transitionStyle() const { return style_; }
  NavigationOrientation navigationOrientation() const { return orientation_; }

  std::shared_ptr<UIPageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UIPageViewControllerDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
  }

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return pages_; }
  // Shows the first of `controllers`; the indicator takes the data source's figures again.
  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                          NavigationDirection direction, bool animated,
                          std::function<void(bool finished)> completion = {});
  // The user swipes to the next (forward) or previous page; false when there is none or the
  // pages are not on screen.
  bool swipe(NavigationDirection direction);
  // The indicator, shown while the data source gives a count.
  const std::shared_ptr<UIPageControl>& pageControl() const { return pageControl_; }

  void loadView() override;
  void viewDidLayoutSubviews() override;

 private:
  void showPage(const std::shared_ptr<UIViewController>& page, bool animated,
                std::function<void(bool)> completion);
  CGRect pageFrame() const;

  TransitionStyle style_;
  NavigationOrientation orientation_;
  std::weak_ptr<UIPageViewControllerDataSource> dataSource_;
  std::vector<std::shared_ptr<UIViewController>> pages_;
  std::shared_ptr<UIViewController> shown_;
  std::shared_ptr<UIPageControl> pageControl_;
};

}  // namespace platform::ui
