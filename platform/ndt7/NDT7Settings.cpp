/*
 * Loads and saves the speed-test discovery file in the app home's preferences, and builds the
 * client's default settings from it.
 */
#include "platform/ndt7/NDT7Settings.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"
#include "platform/json/SettingsFile.h"

namespace platform::ndt7 {
namespace {

std::filesystem::path discoveryFile() {
  return AppHome::shared().preferences() / "SpeedTestSettings.json";
}

}  // namespace

NDT7DiscoverySettings NDT7DiscoverySettings::load() {
  const auto settings =
      json::readSettingsObject(discoveryFile(), "speed test settings file",
                               {{"locateURL", json::Kind::text}, {"caFile", json::Kind::text}});
  // A missing or unreadable file gives two empty strings, so the constructor falls back to the
  // public Locate service and the system's trust anchors alone.
  if (!settings) return {};
  return {json::string(*settings, "locateURL"), json::string(*settings, "caFile")};
}

bool NDT7DiscoverySettings::store() const {
  auto settings = json::Value::object();
  settings["locateURL"] = locateURL;
  settings["caFile"] = caFile;
  // store() reports true exactly when the result of writeFileAtomically converts to false.
  return !writeFileAtomically(discoveryFile(), settings.dump(1));
}

NDT7Settings::NDT7Settings() {
  const auto discovery = NDT7DiscoverySettings::load();
  locateURL =
      discovery.locateURL.empty() ? NDT7WebSocketConstants::publicLocateURL : discovery.locateURL;
  extraTrustAnchorsFile = discovery.caFile;
  // The ndt7 sub-protocol header goes into the map before any caller can add headers of its own.
  headers[NDT7WebSocketConstants::headerProtocolKey] = NDT7WebSocketConstants::headerProtocolValue;
}

}  // namespace platform::ndt7
