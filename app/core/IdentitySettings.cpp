/*
 * Reads this deployment's identity settings from a JSON file in the app home's preferences folder,
 * and rewrites its graph endpoint. Both paths read the file through readSettingsObject with the
 * four keys declared as text. load returns an all-empty record when nothing is read.
 */
#include "app/core/IdentitySettings.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"
#include "platform/json/SettingsFile.h"

namespace tallowmere {

namespace {

std::filesystem::path settingsFile() {
  return platform::AppHome::shared().preferences() / "IdentitySettings.json";
}

// The file a person may have written, leniently.
std::optional<platform::json::Value> readSettings() {
  using platform::json::Kind;
  return platform::json::readSettingsObject(settingsFile(), "identity settings file",
                                            {{"clientId", Kind::text},
                                             {"authority", Kind::text},
                                             {"redirectUri", Kind::text},
                                             {"graphEndpoint", Kind::text}});
}

}  // namespace

IdentitySettings IdentitySettings::load() {
  const auto settings = readSettings();
  if (!settings) return {};
  using platform::json::string;
  // Aggregate initialisation: the order must stay clientId, authority, redirectUri, graphEndpoint,
  // as the struct declares them.
  return {string(*settings, "clientId"), string(*settings, "authority"),
          string(*settings, "redirectUri"), string(*settings, "graphEndpoint")};
}

bool IdentitySettings::storeGraphEndpoint(const std::string& endpoint) {
  // When nothing can be read, the file is written holding only graphEndpoint.
  auto settings = readSettings().value_or(platform::json::Value::object());
  settings["graphEndpoint"] = endpoint;
  return !platform::writeFileAtomically(settingsFile(), settings.dump(1));
}

}  // namespace tallowmere
