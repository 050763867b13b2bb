#pragma once
// Reading JSON from outside: a parse that never throws and lenient typed reads on objects.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace platform::json {

// Only an object or an array at top level counts as JSON; anything else, or text that is not
// JSON at all, gives nullopt.
std::optional<Value> parse(std::string_view text);

// Typed reads of `key` on an object. A missing key, a value of another type, or a `value` that is
// not an object gives the type's empty value ("", 0, 0.0, false, {}, []).
// integer() takes integers and whole doubles within range; number() takes any number.
std::string string(const Value& value, std::string_view key);
int64_t integer(const Value& value, std::string_view key);
double number(const Value& value, std::string_view key);
bool boolean(const Value& value, std::string_view key);
Value object(const Value& value, std::string_view key);
Value array(const Value& value, std::string_view key);

// Whether `key` is present on the object `value` and of the type named.
bool holdsString(const Value& value, std::string_view key);
bool holdsNumber(const Value& value, std::string_view key);
bool holdsInteger(const Value& value, std::string_view key);
bool holdsBool(const Value& value, std::string_view key);
bool holdsObject(const Value& value, std::string_view key);
bool holdsArray(const Value& value, std::string_view key);

// The default text form of a single value: a text unchanged, a number in decimal (whole numbers
// without a fraction), a bool as "true" or "false"; anything else gives "".
std::string textForm(const Value& value);

}  // namespace platform::json
