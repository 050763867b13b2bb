#include "platform/json/Json.h"

#include <cmath>
#include <functional>

#include "platform/text/NumberText.h"

namespace platform::json {
namespace {

// The member `key` of `value`, or nullptr when `value` is no object or has no such member.
const Value* member(const Value& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

std::optional<int64_t> asInteger(const Value& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)) return {};
    return value.get<int64_t>();
  }
  if (value.is_number_float()) {
    double number = value.get<double>();
    // 2^63 itself is out of range; every double below it converts exactly.
    if (std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63) {
      return static_cast<int64_t>(number);
    }
  }
  return {};
}

template <typename Test>
bool holds(const Value& value, std::string_view key, Test test) {
  const Value* found = member(value, key);
  return found && std::invoke(test, *found);
}

// How deep arrays and objects may nest in text from outside; every real document stays far
// below it, and a deeper one is no JSON.
constexpr int kMaxNesting = 256;

// Whether brackets outside strings nest deeper than the limit; checked before parsing, since a
// deep document is copied and compared recursively afterwards.
bool nestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Value> parse(std::string_view text) {
  if (nestsTooDeep(text)) return std::nullopt;
  Value parsed = Value::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_object() || parsed.is_array()) return parsed;
  return std::nullopt;
}

std::string string(const Value& value, std::string_view key) {
  return holdsString(value, key) ? member(value, key)->get<std::string>() : std::string();
}

int64_t integer(const Value& value, std::string_view key) {
  const Value* found = member(value, key);
  return found ? asInteger(*found).value_or(0) : 0;
}

double number(const Value& value, std::string_view key) {
  return holdsNumber(value, key) ? member(value, key)->get<double>() : 0.0;
}

bool boolean(const Value& value, std::string_view key) {
  return holdsBool(value, key) && member(value, key)->get<bool>();
}

Value object(const Value& value, std::string_view key) {
  return holdsObject(value, key) ? *member(value, key) : Value::object();
}

Value array(const Value& value, std::string_view key) {
  return holdsArray(value, key) ? *member(value, key) : Value::array();
}

bool holdsString(const Value& value, std::string_view key) {
  return holds(value, key, &Value::is_string);
}

bool holdsNumber(const Value& value, std::string_view key) {
  return holds(value, key, &Value::is_number);
}

bool holdsInteger(const Value& value, std::string_view key) {
  return holds(value, key, [](const Value& v) { return asInteger(v).has_value(); });
}

bool holdsBool(const Value& value, std::string_view key) {
  return holds(value, key, &Value::is_boolean);
}

bool holdsObject(const Value& value, std::string_view key) {
  return holds(value, key, &Value::is_object);
}

bool holdsArray(const Value& value, std::string_view key) {
  return holds(value, key, &Value::is_array);
}

std::string textForm(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number_float()) return text::decimalText(value.get<double>());
  return "";
}

}  // namespace platform::json
