#include "platform/location/DeviceLocationState.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"

namespace platform::location {

namespace {

using Status = CLAuthorizationStatus;

constexpr std::array<std::pair<Status, std::string_view>, 5> kStatusNames = {{
    {Status::notDetermined, "notDetermined"},
    {Status::restricted, "restricted"},
    {Status::denied, "denied"},
    {Status::authorizedAlways, "authorizedAlways"},
    {Status::authorizedWhenInUse, "authorizedWhenInUse"},
}};

using PlacemarkPart = std::optional<std::string> CLPlacemark::*;
constexpr std::array<std::pair<PlacemarkPart, const char*>, 5> kPlacemarkParts = {{
    {&CLPlacemark::thoroughfare, "thoroughfare"},
    {&CLPlacemark::locality, "locality"},
    {&CLPlacemark::administrativeArea, "administrativeArea"},
    {&CLPlacemark::country, "country"},
    {&CLPlacemark::postalCode, "postalCode"},
}};

Status statusNamed(const json::Value& document, const char* key, Status fallback) {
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
  return "notDetermined";
}

std::optional<CLLocation> locationIn(const json::Value& object) {
  if (!json::holdsNumber(object, "latitude") || !json::holdsNumber(object, "longitude")) {
    return std::nullopt;
  }
  CLLocation location;
  location.coordinate = {json::number(object, "latitude"), json::number(object, "longitude")};
  location.horizontalAccuracy = json::number(object, "horizontalAccuracy");
  return location;
}

json::Value locationValue(const CLLocation& location) {
  return {{"latitude", location.coordinate.latitude},
          {"longitude", location.coordinate.longitude},
          {"horizontalAccuracy", location.horizontalAccuracy}};
}

}  // namespace

std::filesystem::path DeviceLocationState::file() {
  return AppHome::shared().root() / "Location.json";
}

DeviceLocationState DeviceLocationState::load() {
  DeviceLocationState state;
  std::ifstream in(file(), std::ios::binary);
  if (!in) return state;
  std::ostringstream text;
  text << in.rdbuf();
  const auto document = json::parse(text.str());
  if (!document || !document->is_object()) return state;
  state.servicesEnabled =
      !json::holdsBool(*document, "servicesEnabled") || json::boolean(*document, "servicesEnabled");
  state.authorization = statusNamed(*document, "authorization", Status::notDetermined);
  state.answerWhenAsked = statusNamed(*document, "answerWhenAsked", Status::denied);
  state.location = locationIn(json::object(*document, "location"));
  for (const auto& entry : json::array(*document, "placemarks")) {
    if (!entry.is_object()) continue;
    CLPlacemark placemark;
    placemark.location = locationIn(entry);
    for (const auto& [part, key] : kPlacemarkParts) {
      if (json::holdsString(entry, key)) placemark.*part = json::string(entry, key);
    }
    state.placemarks.push_back(std::move(placemark));
  }
  return state;
}

bool DeviceLocationState::save() const {
  json::Value document = {{"servicesEnabled", servicesEnabled},
                          {"authorization", nameOf(authorization)},
                          {"answerWhenAsked", nameOf(answerWhenAsked)},
                          {"placemarks", json::Value::array()}};
  if (location) document["location"] = locationValue(*location);
  for (const auto& placemark : placemarks) {
    json::Value entry =
        placemark.location ? locationValue(*placemark.location) : json::Value::object();
    for (const auto& [part, key] : kPlacemarkParts) {
      if (placemark.*part) entry[key] = *(placemark.*part);
    }
    document["placemarks"].push_back(std::move(entry));
  }
  const auto text = document.dump(2, ' ', false, json::Value::error_handler_t::replace);
  return !writeFileAtomically(file(), text);
}

}  // namespace platform::location
