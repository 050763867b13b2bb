#include "platform/json/MistypedMembers.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Console.h"

namespace platform::json {
namespace {

bool hasKind(const Value& value, Kind kind) {
  switch (kind) {
    case Kind::text:
      return value.is_string();
    case Kind::boolean:
      return value.is_boolean();
    case Kind::number:
      return value.is_number();
    case Kind::integer:
      return value.is_number_integer();
    case Kind::object:
      return value.is_object();
    case Kind::array:
      return value.is_array();
  }
  return false;
}

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::text:
      return "a text";
    case Kind::boolean:
      return "true or false";
    case Kind::number:
      return "a number";
    case Kind::integer:
      return "a whole number";
    case Kind::object:
      return "an object";
    case Kind::array:
      return "a list";
  }
  return "";
}

}  // namespace

void dropMistypedMembers(Value& document, std::initializer_list<ExpectedMember> expected,
                         std::string_view source) {
  if (!document.is_object()) return;
  for (const auto& [key, kind] : expected) {
    const auto found = document.find(key);
    if (found == document.end() || hasKind(*found, kind)) continue;
    console::print(std::string(source) + ": \"" + std::string(key) + "\" is not " + nameOf(kind) +
                   "; read as absent");
    document.erase(found);
  }
}

}  // namespace platform::json
