#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIButton.h"

namespace platform::ui {
class UIActivityIndicatorView;
}

namespace tallowmere {

// A button that can swap its title for a centred spinner while work is under way.
class LoadingUIButton : public platform::ui::UIButton {
 public:
  explicit LoadingUIButton(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "LoadingUIButton"; }

  // Settable from the layout; the spinner takes the title colour instead.
  platform::ui::UIColor indicatorColor = platform::ui::UIColor::lightGray();
  const std::optional<std::string>& originalButtonText() const { return originalButtonText_; }
  const std::shared_ptr<platform::ui::UIActivityIndicatorView>& activityIndicator() const {
    return activityIndicator_;
  }

  // On the main queue: the title goes and the spinner turns in the middle (once: while it turns,
  // nothing changes).
  void showLoading();
  bool isLoading() const;
  // From any queue: on a later main-queue turn the title comes back and the spinner stops.
  void hideLoading();

 private:
  void centerActivityIndicator();

  std::optional<std::string> originalButtonText_;
  std::shared_ptr<platform::ui::UIActivityIndicatorView> activityIndicator_;
};

}  // namespace tallowmere
