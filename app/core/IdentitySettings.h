#pragma once

#include <string>

namespace tallowmere {

// The Azure AD application's identifiers of this deployment, read from
// "Library/Preferences/IdentitySettings.json" under the app home ({"clientId", "authority",
// "redirectUri", "graphEndpoint"}). Each is empty unless the file gives it: the app carries no
// identifiers of its own.
struct IdentitySettings {
  std::string clientId;
  std::string authority;
  std::string redirectUri;
  std::string graphEndpoint;

  static IdentitySettings load();
  // Writes the Graph base into the file, keeping what else it holds; false when it can't.
  static bool storeGraphEndpoint(const std::string& endpoint);
};

}  // namespace tallowmere
