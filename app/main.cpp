#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/shell/ProgramOptions.h"
#include "app/shell/TallowmereApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/frontend/FrontEndOptions.h"

using platform::ui::frontend::FrontEndArguments;
using tallowmere::ProgramOptions;

namespace {

std::string usage() { return ProgramOptions::usage() + FrontEndArguments::usage(); }

}  // namespace

// The app's own options are what the terminal front end leaves; the application loop then runs
// the app in the front end.
int main(int argc, char** argv) {
  const FrontEndArguments frontEnd =
      FrontEndArguments::parse(std::vector<std::string>(argv + 1, argv + argc));
  const ProgramOptions options = ProgramOptions::parse(frontEnd.others);
  if (options.helpRequested) {
    std::cout << usage();
    return 0;
  }
  const std::string error = !frontEnd.error.empty() ? frontEnd.error : options.error;
  if (!error.empty()) {
    std::cerr << "tallowmere: " << error << '\n' << usage();
    return 2;
  }
  if (!options.applyToHome()) {
    std::cerr << "tallowmere: the app home or its settings could not be written\n";
    return 1;
  }
  const int status =
      platform::ui::UIApplicationMain(argc, argv, tallowmere::tallowmereApplication());
  // Request threads may still be at work: ending without tearing down the shared objects they
  // use keeps them from running into freed state. Everything the app keeps is written already.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}
