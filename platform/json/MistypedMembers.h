#pragma once
// Lenient reading of files the app keeps and a person may edit: a member of an unexpected type
// reads as absent, and is logged, instead of failing every read of the file.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/json/JsonFwd.h"

namespace platform::json {

enum class Kind { text, boolean, number, integer, object, array };

struct ExpectedMember {
  std::string_view key;
  Kind kind;
};

// Removes each member of the object `document` that `expected` names with another type, and
// prints one line per member removed, naming `source` (the file). Other members stay.
void dropMistypedMembers(Value& document, std::initializer_list<ExpectedMember> expected,
                         std::string_view source);

}  // namespace platform::json
