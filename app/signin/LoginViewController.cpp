#include "app/signin/LoginViewController.h"

namespace tallowmere {

std::shared_ptr<LoginViewController> LoginViewController::instantiate() {
  return std::make_shared<LoginViewController>();
}

void LoginViewController::viewDidLoad() { setTitle("Sign In"); }

}  // namespace tallowmere
