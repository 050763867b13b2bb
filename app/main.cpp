#include <iostream>
#include <string>
#include <vector>

#include "app/shell/ProgramOptions.h"
#include "app/shell/TallowmereApplication.h"
#include "platform/ui/UIApplicationMain.h"

int main(int argc, char** argv) {
  const auto options =
      tallowmere::ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (options.helpRequested) {
    std::cout << tallowmere::ProgramOptions::usage();
    return 0;
  }
  if (!options.error.empty()) {
    std::cerr << "tallowmere: " << options.error << "\n" << tallowmere::ProgramOptions::usage();
    return 2;
  }
  if (!options.applyToHome()) {
    std::cerr << "tallowmere: the app home could not be made\n";
    return 1;
  }
  return platform::ui::UIApplicationMain(argc, argv, tallowmere::tallowmereApplication());
}
