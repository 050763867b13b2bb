#include "app/core/IdentitySettings.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"

namespace tallowmere {

IdentitySettings IdentitySettings::load() {
  const auto file = platform::AppHome::shared().preferences() / "IdentitySettings.json";
  const auto text = platform::readWholeFile(file);
  const auto settings = text ? platform::json::parse(*text) : std::nullopt;
  if (!settings) return {};
  using platform::json::string;
  return {string(*settings, "clientId"), string(*settings, "authority"),
          string(*settings, "redirectUri"), string(*settings, "graphEndpoint")};
}

}  // namespace tallowmere
