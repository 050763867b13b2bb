#include <iostream>

#include "platform/foundation/BuildInfo.h"

int main() {
  std::cout << "tallowmere-devserver " << platform::build::kVersion << '\n';
  return 0;
}
