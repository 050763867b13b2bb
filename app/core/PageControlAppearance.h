#pragma once

#include <optional>

#include "platform/ui/UIColor.h"

namespace tallowmere {

// How page indicators inside the tutorial screen look; the tutorial applies it to its page
// control when it builds one.
struct PageControlAppearance {
  std::optional<platform::ui::UIColor> pageIndicatorTintColor;
  std::optional<platform::ui::UIColor> currentPageIndicatorTintColor;
  std::optional<platform::ui::UIColor> backgroundColor;

  static PageControlAppearance whenContainedInTutorial();
  static void setWhenContainedInTutorial(PageControlAppearance appearance);
};

}  // namespace tallowmere
