/*
 * Reads and writes CameraSettings as a JSON object in Camera.json at the app home's root. Each
 * member is read separately and falls back to the default in CameraSettings, and statuses go
 * through one name table in both directions.
 */
#include "platform/media/CameraSettings.h"

#include "platform/foundation/AppHome.h"
#include "platform/json/SettingsFile.h"

namespace platform::media {

namespace {

using Status = AVAuthorizationStatus;

// The count must match the entries. The names are the strings the file uses.
constexpr json::NameTable<Status, 5> kStatusNames = {{
    {Status::notDetermined, "notDetermined"},
    {Status::restricted, "restricted"},
    {Status::denied, "denied"},
    {Status::authorized, "authorized"},
    {Status::unknown, "unknown"},
}};

// A key that is missing or not a boolean leaves the default.
bool flag(const json::Value& document, const char* key, bool fallback) {
  return json::holdsBool(document, key) ? json::boolean(document, key) : fallback;
}

}  // namespace

std::filesystem::path CameraSettings::file() { return AppHome::shared().root() / "Camera.json"; }

CameraSettings CameraSettings::load() {
  CameraSettings settings;
  const auto document = json::readSettingsObject(file(), "camera settings file",
                                                 {{"device", json::Kind::boolean},
                                                  {"torch", json::Kind::boolean},
                                                  {"authorization", json::Kind::text},
                                                  {"answerWhenAsked", json::Kind::text},
                                                  {"inputError", json::Kind::text}});
  // Without a document, the defaults are returned whole.
  if (!document) return settings;
  settings.device = flag(*document, "device", settings.device);
  settings.torch = flag(*document, "torch", settings.torch);
  // The current default is passed as the fallback for a missing or unlisted name.
  settings.authorization =
      json::valueNamed(kStatusNames, *document, "authorization", settings.authorization);
  settings.answerWhenAsked =
      json::valueNamed(kStatusNames, *document, "answerWhenAsked", settings.answerWhenAsked);
  // Only a string sets inputError; otherwise the camera opens.
  if (json::holdsString(*document, "inputError")) {
    settings.inputError = json::string(*document, "inputError");
  }
  return settings;
}

bool CameraSettings::save() const {
  json::Value document = {
      {"device", device},
      {"torch", torch},
      {"authorization", json::nameOf(kStatusNames, authorization, "unknown")},
      {"answerWhenAsked", json::nameOf(kStatusNames, answerWhenAsked, "unknown")}};
  // With no inputError the key is left out, so a later load reads none.
  if (inputError) document["inputError"] = *inputError;
  // The whole file is rewritten from these five fields.
  return json::writeSettingsObject(file(), document);
}

}  // namespace platform::media
