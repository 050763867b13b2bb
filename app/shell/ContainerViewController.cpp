#include "app/shell/ContainerViewController.h"

namespace tallowmere {

std::shared_ptr<ContainerViewController> ContainerViewController::instantiate() {
  return std::make_shared<ContainerViewController>();
}

void ContainerViewController::viewDidLoad() { setTitle("Home"); }

}  // namespace tallowmere
