#include <iostream>

#include "platform/foundation/BuildInfo.h"

int main() {
  std::cout << "tallowmere " << platform::build::kVersion << " (" << platform::build::kBuildNumber
            << ")\n";
  return 0;
}
