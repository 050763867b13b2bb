/*
 * Parses the app's command-line arguments into `ProgramOptions` and applies them to the app home.
 * `parse` matches each flag against a table that links flags to string members, takes the next
 * argument as the value and stops at the first problem, leaving the reason in `error`. After the
 * loop it checks the options that must come together and runs the settings screen's rules on the
 * service URL and tenant. `applyToHome` comes after a successful parse: it points the app home at
 * the chosen folder, claims the scratch folder, reloads the user defaults from that home and
 * stores each given setting there.
 */
#include "app/shell/ProgramOptions.h"

#include <utility>
#include <vector>

#include "app/core/DefaultsKeys.h"
#include "app/core/IdentitySettings.h"
#include "app/settings/ServiceURLRule.h"
#include "app/shell/ScratchFolder.h"
#include "app/ui/WhitespaceText.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/net/RequestURL.h"
#include "platform/net/Utf8.h"

namespace tallowmere {
namespace {

using Field = std::optional<std::string> ProgramOptions::*;

// Each flag names the member its value goes into; adding a value option takes a line here and a
// member in the struct.
const std::vector<std::pair<const char*, Field>>& valueOptions() {
  static const std::vector<std::pair<const char*, Field>> options = {
      {"--home", &ProgramOptions::home},
      {"--service-url", &ProgramOptions::serviceUrl},
      {"--tenant", &ProgramOptions::tenantCode},
      {"--graph-endpoint", &ProgramOptions::graphEndpoint},
      {"--speed-test-locate-url", &ProgramOptions::speedTestLocateURL},
      {"--speed-test-ca-file", &ProgramOptions::speedTestCAFile},
  };
  return options;
}

// The settings screen's rules for what it stores, as messages for the command line.
std::string enteredSettingsError(const std::string& serviceUrl, const std::string& tenantCode) {
  const std::string url = trimmingWhitespace(serviceUrl);
  if (platform::net::carriesCredentials(url))
    return "--service-url must not hold a user name or password";
  switch (checkServiceURL(url)) {
    case ServiceURLCheck::invalid:
      return "--service-url is not a valid service URL (http[s]://host[:port]/path/)";
    case ServiceURLCheck::plainHttpElsewhere:
      return "--service-url must start with https:// (plain http:// only for this device)";
    case ServiceURLCheck::acceptable:
      break;
  }
  // A tenant made only of white space would be stored empty, so it counts as missing.
  if (trimmingWhitespace(tenantCode).empty()) return "--tenant needs a value";
  return "";
}

}  // namespace

ProgramOptions ProgramOptions::parse(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // Help may appear anywhere and does not end the loop, so later arguments are still checked.
    if (argument == "--help" || argument == "-h") {
      options.helpRequested = true;
      continue;
    }
    Field field = nullptr;
    // Only exact matches count: "--home=DIR" is an unknown argument.
    for (const auto& [name, member] : valueOptions()) {
      if (argument == name) field = member;
    }
    if (!field) {
      options.error = "unknown argument: " + argument;
      return options;
    }
    // An empty next argument counts as missing, so `--tenant ""` fails. Any other next argument is
    // taken as the value, even one starting with "--": "--home --tenant" sets home to "--tenant".
    if (index + 1 == arguments.size() || arguments[index + 1].empty()) {
      options.error = argument + " needs a value";
      return options;
    }
    const std::string& value = arguments[++index];
    // What is kept goes into JSON files, which hold only text; a home is a path, any bytes.
    if (field != &ProgramOptions::home && platform::net::repairedUtf8(value) != value) {
      options.error = argument + " must be UTF-8 text";
      return options;
    }
    // A repeated flag keeps its last value.
    options.*field = value;
  }
  // Giving only one of the pair is an error; when both are given, the URL and tenant rules run.
  if (options.serviceUrl.has_value() != options.tenantCode.has_value()) {
    options.error = "--service-url and --tenant go together";
  } else if (options.serviceUrl) {
    options.error = enteredSettingsError(*options.serviceUrl, *options.tenantCode);
  }
  // This check runs last, so when it fails, its message is the one reported.
  if (options.speedTestCAFile && !options.speedTestLocateURL)
    options.error = "--speed-test-ca-file goes with --speed-test-locate-url";
  return options;
}

std::string ProgramOptions::usage() {
  return "usage: tallowmere [--home DIR] [--service-url URL --tenant CODE] [--graph-endpoint URL]\n"
         "                  [--speed-test-locate-url URL [--speed-test-ca-file FILE]]\n"
         "                  [front end options]\n"
         "  --home DIR         where the app keeps everything (default: $TALLOWMERE_HOME, else\n"
         "                     $XDG_DATA_HOME/tallowmere)\n"
         "  --service-url URL  the firm's web service, ending in \"/\", stored as the settings\n"
         "                     screen stores it; with --tenant\n"
         "  --tenant CODE      the tenant code; with --service-url\n"
         "  --graph-endpoint URL\n"
         "                     the Microsoft Graph base, ending in \"/\", that the Azure AD\n"
         "                     sign-in asks for the user's name (kept in IdentitySettings.json)\n"
         "  --speed-test-locate-url URL\n"
         "                     the Locate v2 \"nearest\" URL the ndt7 speed test asks for its "
         "server\n"
         "                     (kept in SpeedTestSettings.json; default: the public service)\n"
         "  --speed-test-ca-file FILE\n"
         "                     extra certificate authorities (PEM) the speed test trusts; with\n"
         "                     --speed-test-locate-url\n";
}

bool ProgramOptions::applyToHome() const {
  // Each store's result is ANDed into `made` with the call on the left, so one failure never skips
  // the stores after it. The home is configured first because the scratch folder and the defaults
  // are found through it.
  bool made = platform::AppHome::shared().configure(platform::AppHome::resolve(home));
  claimScratchFolder();
  auto& defaults = platform::UserDefaults::standard();
  // Reloaded after the home changes, so the defaults come from the chosen home.
  defaults.reload();
  if (serviceUrl && tenantCode) {
    // Stored as the settings screen stores them: white space at the ends is no part of them.
    defaults.setString(defaults_keys::ServiceUrl, trimmingWhitespace(*serviceUrl));
    defaults.setString(defaults_keys::TenantCode, trimmingWhitespace(*tenantCode));
    made = defaults.synchronize() && made;
  }
  if (graphEndpoint) made = IdentitySettings::storeGraphEndpoint(*graphEndpoint) && made;
  if (speedTestLocateURL) {
    // With no CA file, an empty string is stored.
    const platform::ndt7::NDT7DiscoverySettings discovery{*speedTestLocateURL,
                                                          speedTestCAFile.value_or("")};
    made = discovery.store() && made;
  }
  return made;
}

}  // namespace tallowmere
