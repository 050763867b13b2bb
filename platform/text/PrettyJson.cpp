/*
 * Writes a JSON value as indented text by recursive descent. writeValue dispatches on the value's
 * type to the object, array and string writers, and the container writers call back into it for
 * each child. Each container writes its children at depth + 1 and its closing bracket at its own
 * depth, with two spaces per level.
 */
#include "platform/text/PrettyJson.h"

#include <cmath>

#include "platform/json/Json.h"

namespace platform::text {
namespace {

// The escape written for `c`, or nullptr when it is written as is.
const char* escapeFor(char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '/':
      // "\/" is a valid JSON escape, so readers get "/" back either way.
      return "\\/";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
  }
}

void writeString(std::string& out, const std::string& text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    if (const char* escape = escapeFor(c)) {
      out += escape;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += hex[(c >> 4) & 0xf];
      out += hex[c & 0xf];
    } else {
      out += c;  // UTF-8 bytes pass through unchanged
    }
  }
  out += '"';
}

void writeIndent(std::string& out, int depth) { out.append(size_t(depth) * 2, ' '); }

void writeValue(std::string& out, const json::Value& value, int depth);

void writeObject(std::string& out, const json::Value& object, int depth) {
  out += "{\n";
  // Value keeps its members ordered by the keys' bytes: the sorted order the logs need.
  bool first = true;
  for (const auto& [key, member] : object.items()) {
    // Separators go before every member except the first, so no trailing comma appears.
    if (!first) out += ",\n";
    first = false;
    writeIndent(out, depth + 1);
    writeString(out, key);
    out += " : ";
    writeValue(out, member, depth + 1);
  }
  // This line break is written even when there are no members, which is where the blank line of an
  // empty container comes from.
  out += '\n';
  writeIndent(out, depth);
  out += '}';
}

void writeArray(std::string& out, const json::Value& array, int depth) {
  out += "[\n";
  bool first = true;
  for (const auto& element : array) {
    if (!first) out += ",\n";
    first = false;
    writeIndent(out, depth + 1);
    writeValue(out, element, depth + 1);
  }
  out += '\n';
  writeIndent(out, depth);
  out += ']';
}

void writeValue(std::string& out, const json::Value& value, int depth) {
  switch (value.type()) {
    case json::Value::value_t::object:
      writeObject(out, value, depth);
      break;
    case json::Value::value_t::array:
      writeArray(out, value, depth);
      break;
    case json::Value::value_t::string:
      writeString(out, value.get_ref<const std::string&>());
      break;
    case json::Value::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case json::Value::value_t::number_integer:
    case json::Value::value_t::number_unsigned:
      out += json::textForm(value);
      break;
    case json::Value::value_t::number_float:
      // JSON has no text for NaN or infinity.
      out += std::isfinite(value.get<double>()) ? json::textForm(value) : "null";
      break;
    default:
      // Null and any other value type come out as "null".
      out += "null";
      break;
  }
}

}  // namespace

// Starts at depth 0, so the outermost closing bracket sits at column zero.
std::string prettyJson(const json::Value& value) {
  std::string out;
  writeValue(out, value, 0);
  return out;
}

}  // namespace platform::text
