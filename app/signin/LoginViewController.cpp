#include "app/signin/LoginViewController.h"

#include "app/ui/CentredTitle.h"

namespace tallowmere {

std::shared_ptr<LoginViewController> LoginViewController::instantiate() {
  return std::make_shared<LoginViewController>();
}

void LoginViewController::viewDidLoad() { showCentredTitle(*this, "Sign In"); }

}  // namespace tallowmere
