/*
 * Checks named members of a JSON object against an expected kind and erases each one that fails,
 * printing one line for it; a table indexed by the enum supplies both the test and the printed
 * name.
 */
#include "platform/json/MistypedMembers.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Console.h"

namespace platform::json {
namespace {

// How each kind is told and named, in the order of Kind.
struct KindInfo {
  bool (Value::*holds)() const noexcept;
  const char* name;
};

const KindInfo& infoOf(Kind kind) {
  static const KindInfo kinds[] = {
      {&Value::is_string, "a text"},    {&Value::is_boolean, "true or false"},
      {&Value::is_number, "a number"},  {&Value::is_number_integer, "a whole number"},
      {&Value::is_object, "an object"}, {&Value::is_array, "a list"},
  };
  // Indexed by the enum value, so the six entries must keep Kind's order.
  return kinds[static_cast<int>(kind)];
}

}  // namespace

void dropMistypedMembers(Value& document, std::initializer_list<ExpectedMember> expected,
                         std::string_view source) {
  if (!document.is_object()) return;
  for (const auto& [key, kind] : expected) {
    const auto found = document.find(key);
    const KindInfo& info = infoOf(kind);
    if (found == document.end() || ((*found).*info.holds)()) continue;
    console::print(std::string(source) + ": \"" + std::string(key) + "\" is not " + info.name +
                   "; read as absent");
    document.erase(found);
  }
}

}  // namespace platform::json
