#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class UIImage;
}

namespace tallowmere::SplashScreen {

// What the start-up screens hand on: the tenant's sign-in image (and its bytes, when kept) and
// whether the tenant signs in through AD. The sign-in screen keeps one and gives the reset
// screen a copy.
struct ViewModel {
  std::shared_ptr<platform::ui::UIImage> image;
  std::string imageData;
  bool adEnabled = false;
};

}  // namespace tallowmere::SplashScreen
