#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tallowmere {

// The app's own arguments (the terminal front end reads its own first):
//   tallowmere [--home DIR] [--service-url URL --tenant CODE] [--graph-endpoint URL]
//              [--speed-test-locate-url URL [--speed-test-ca-file FILE]]
// --service-url and --tenant come together: the settings a user would enter on a first run.
// --graph-endpoint is the deployment's Microsoft Graph base, kept with its identity settings.
// --speed-test-locate-url and --speed-test-ca-file point the ndt7 speed test at another Locate
// service (the devserver's) and the authority it must trust; both are kept in the app home.
struct ProgramOptions {
  std::optional<std::string> home;
  std::optional<std::string> serviceUrl;
  std::optional<std::string> tenantCode;
  std::optional<std::string> graphEndpoint;
  std::optional<std::string> speedTestLocateURL;
  std::optional<std::string> speedTestCAFile;
  bool helpRequested = false;
  std::string error;  // why the arguments can't be used; empty when they can

  static ProgramOptions parse(const std::vector<std::string>& arguments);
  static std::string usage();

  // Makes the app home the chosen one and stores the given service settings, as the settings
  // screen stores them, and the Graph base. Call before anything reads the home, the user
  // defaults or the identity settings.
  bool applyToHome() const;
};

}  // namespace tallowmere
