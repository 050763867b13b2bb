#pragma once

#include <optional>
#include <string>

#include "platform/ui/UIControl.h"

namespace platform::ui {

// A row of dots, one per page, the current one marked. Colours left unset take, when the control
// enters a window, those of the appearance registered for the nearest screen class it lies in.
class UIPageControl : public UIControl {
 public:
  struct Appearance {
    std::optional<UIColor> pageIndicatorTintColor;
    std::optional<UIColor> currentPageIndicatorTintColor;
    std::optional<UIColor> backgroundColor;
  };
  // The look of page controls inside screens whose class name is `containerClassName`.
  static Appearance& appearanceWhenContainedIn(const std::string& containerClassName);
  static void resetAppearanceForTesting();

  using UIControl::UIControl;

  std::string_view className() const override { return "UIPageControl"; }

  int numberOfPages() const { return numberOfPages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return currentPage_; }
  // Kept within the pages.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
  const std::optional<UIColor>& pageIndicatorTintColor() const { return tint_; }
  void setPageIndicatorTintColor(std::optional<UIColor> color) { tint_ = color; }
  const std::optional<UIColor>& currentPageIndicatorTintColor() const { return currentTint_; }
  void setCurrentPageIndicatorTintColor(std::optional<UIColor> color) { currentTint_ = color; }

  std::string debugDetails() const override;

 protected:
  void didMoveToWindow() override;

 private:
  int numberOfPages_ = 0;
  int currentPage_ = 0;
  bool hidesForSinglePage_ = false;
  std::optional<UIColor> tint_;
  std::optional<UIColor> currentTint_;
};

}  // namespace platform::ui
