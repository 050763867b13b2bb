#include "app/core/IdentitySettings.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"

namespace tallowmere {

namespace {

std::filesystem::path settingsFile() {
  return platform::AppHome::shared().preferences() / "IdentitySettings.json";
}

}  // namespace

IdentitySettings IdentitySettings::load() {
  const auto text = platform::readWholeFile(settingsFile());
  const auto settings = text ? platform::json::parse(*text) : std::nullopt;
  if (!settings) return {};
  using platform::json::string;
  return {string(*settings, "clientId"), string(*settings, "authority"),
          string(*settings, "redirectUri"), string(*settings, "graphEndpoint")};
}

bool IdentitySettings::storeGraphEndpoint(const std::string& endpoint) {
  const auto text = platform::readWholeFile(settingsFile());
  auto settings = text ? platform::json::parse(*text) : std::nullopt;
  if (!settings || !settings->is_object()) settings = platform::json::Value::object();
  (*settings)["graphEndpoint"] = endpoint;
  return !platform::writeFileAtomically(settingsFile(), settings->dump(1));
}

}  // namespace tallowmere
