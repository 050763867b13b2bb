/*
 * Reads and writes the device location state as a JSON object, member by member, using shared
 * tables so the keys on load and on save match. Loading starts from the defaults and takes only
 * members of the right type. Saving rebuilds the whole document from the state.
 */
#include "platform/location/DeviceLocationState.h"

#include <array>

#include "platform/foundation/AppHome.h"
#include "platform/json/SettingsFile.h"

namespace platform::location {

namespace {

using Status = CLAuthorizationStatus;

// Each status with its spelling in the file; valueNamed searches it by name and nameOf by value.
constexpr json::NameTable<Status, 5> kStatusNames = {{
    {Status::notDetermined, "notDetermined"},
    {Status::restricted, "restricted"},
    {Status::denied, "denied"},
    {Status::authorizedAlways, "authorizedAlways"},
    {Status::authorizedWhenInUse, "authorizedWhenInUse"},
}};

using PlacemarkPart = std::optional<std::string> CLPlacemark::*;
// Pointers to the placemark's optional text members with their keys, walked by both load and save.
constexpr std::array<std::pair<PlacemarkPart, const char*>, 5> kPlacemarkParts = {{
    {&CLPlacemark::thoroughfare, "thoroughfare"},
    {&CLPlacemark::locality, "locality"},
    {&CLPlacemark::administrativeArea, "administrativeArea"},
    {&CLPlacemark::country, "country"},
    {&CLPlacemark::postalCode, "postalCode"},
}};

// A position needs both a numeric latitude and a numeric longitude; without either, the state or
// place has no location. The timestamp is not stored, so it reads back as the clock's epoch.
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
  const auto document = json::readSettingsObject(file(), "location settings file",
                                                 {{"servicesEnabled", json::Kind::boolean},
                                                  {"authorization", json::Kind::text},
                                                  {"answerWhenAsked", json::Kind::text},
                                                  {"location", json::Kind::object},
                                                  {"placemarks", json::Kind::array}});
  if (!document) return state;
  // An absent member reads as on, so an existing file without it enables services, unlike a
  // missing file. A mistyped member, which readSettingsObject drops, also reads as on.
  state.servicesEnabled =
      !json::holdsBool(*document, "servicesEnabled") || json::boolean(*document, "servicesEnabled");
  // An unknown or absent name falls back: authorization to notDetermined, and the answer when
  // asked to denied.
  state.authorization =
      json::valueNamed(kStatusNames, *document, "authorization", Status::notDetermined);
  state.answerWhenAsked =
      json::valueNamed(kStatusNames, *document, "answerWhenAsked", Status::denied);
  state.location = locationIn(json::object(*document, "location"));
  for (const auto& entry : json::array(*document, "placemarks")) {
    // Entries that are not objects are skipped. An object without coordinates still becomes a
    // placemark, with only its address parts.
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
  json::Value document = {
      {"servicesEnabled", servicesEnabled},
      {"authorization", json::nameOf(kStatusNames, authorization, "notDetermined")},
      {"answerWhenAsked", json::nameOf(kStatusNames, answerWhenAsked, "notDetermined")},
      {"placemarks", json::Value::array()}};
  // No location means no member at all, which load reads back as none.
  if (location) document["location"] = locationValue(*location);
  for (const auto& placemark : placemarks) {
    json::Value entry =
        placemark.location ? locationValue(*placemark.location) : json::Value::object();
    for (const auto& [part, key] : kPlacemarkParts) {
      if (placemark.*part) entry[key] = *(placemark.*part);
    }
    document["placemarks"].push_back(std::move(entry));
  }
  return json::writeSettingsObject(file(), document);
}

}  // namespace platform::location
