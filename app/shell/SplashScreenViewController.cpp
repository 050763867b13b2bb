#include "app/shell/SplashScreenViewController.h"

namespace tallowmere {

std::shared_ptr<SplashScreenViewController> SplashScreenViewController::instantiate() {
  return std::make_shared<SplashScreenViewController>();
}

void SplashScreenViewController::viewDidLoad() { setTitle("Splash"); }

}  // namespace tallowmere
