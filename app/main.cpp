#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/foundation/BuildInfo.h"
#include "platform/ui/frontend/FrontEndOptions.h"

using platform::ui::frontend::FrontEndArguments;

namespace {

std::string usage() { return "usage: tallowmere [options]\n" + FrontEndArguments::usage(); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const FrontEndArguments frontEnd = FrontEndArguments::parse(arguments);
  if (std::find(frontEnd.others.begin(), frontEnd.others.end(), "--help") !=
      frontEnd.others.end()) {
    std::cout << usage();
    return 0;
  }
  if (!frontEnd.error.empty()) {
    std::cerr << "tallowmere: " << frontEnd.error << '\n' << usage();
    return 2;
  }
  // The screens come with the app shell, which runs them in the terminal front end with these
  // options; until then the program says which build it is.
  std::cout << "tallowmere " << platform::build::kVersion << " (" << platform::build::kBuildNumber
            << ")\n";
  return 0;
}
