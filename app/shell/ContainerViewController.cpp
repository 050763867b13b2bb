#include "app/shell/ContainerViewController.h"

#include "app/ui/CentredTitle.h"

namespace tallowmere {

std::shared_ptr<ContainerViewController> ContainerViewController::instantiate() {
  return std::make_shared<ContainerViewController>();
}

void ContainerViewController::viewDidLoad() { showCentredTitle(*this, "Home"); }

}  // namespace tallowmere
