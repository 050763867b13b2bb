#include "platform/media/CameraSettings.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"

namespace platform::media {

namespace {

using Status = AVAuthorizationStatus;

constexpr std::array<std::pair<Status, std::string_view>, 5> kStatusNames = {{
    {Status::notDetermined, "notDetermined"},
    {Status::restricted, "restricted"},
    {Status::denied, "denied"},
    {Status::authorized, "authorized"},
    {Status::unknown, "unknown"},
}};

Status statusNamed(const json::Value& document, const char* key, Status fallback) {
  if (!json::holdsString(document, key)) return fallback;
  const auto name = json::string(document, key);
  for (const auto& [status, statusName] : kStatusNames) {
    if (name == statusName) return status;
  }
  return fallback;
}

std::string_view nameOf(Status status) {
  for (const auto& [candidate, name] : kStatusNames) {
    if (candidate == status) return name;
  }
  return "unknown";
}

bool flag(const json::Value& document, const char* key, bool fallback) {
  return json::holdsBool(document, key) ? json::boolean(document, key) : fallback;
}

}  // namespace

std::filesystem::path CameraSettings::file() { return AppHome::shared().root() / "Camera.json"; }

CameraSettings CameraSettings::load() {
  CameraSettings settings;
  std::ifstream in(file(), std::ios::binary);
  if (!in) return settings;
  std::ostringstream text;
  text << in.rdbuf();
  const auto document = json::parse(text.str());
  if (!document || !document->is_object()) return settings;
  settings.device = flag(*document, "device", settings.device);
  settings.torch = flag(*document, "torch", settings.torch);
  settings.authorization = statusNamed(*document, "authorization", settings.authorization);
  settings.answerWhenAsked = statusNamed(*document, "answerWhenAsked", settings.answerWhenAsked);
  if (json::holdsString(*document, "inputError")) {
    settings.inputError = json::string(*document, "inputError");
  }
  return settings;
}

bool CameraSettings::save() const {
  json::Value document = {{"device", device},
                          {"torch", torch},
                          {"authorization", nameOf(authorization)},
                          {"answerWhenAsked", nameOf(answerWhenAsked)}};
  if (inputError) document["inputError"] = *inputError;
  const auto text = document.dump(2, ' ', false, json::Value::error_handler_t::replace);
  return !writeFileAtomically(file(), text);
}

}  // namespace platform::media
