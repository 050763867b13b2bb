#include "platform/text/PrettyJson.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/json/Json.h"
#include "platform/text/NumberText.h"

namespace platform::text {
namespace {

void writeString(std::string& out, const std::string& text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '/':
        out += "\\/";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += hex[(c >> 4) & 0xf];
          out += hex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void writeIndent(std::string& out, int depth) { out.append(size_t(depth) * 2, ' '); }

void writeValue(std::string& out, const json::Value& value, int depth);

void writeObject(std::string& out, const json::Value& object, int depth) {
  // Sorted by the keys' bytes, whatever order the container keeps.
  std::vector<const std::string*> keys;
  for (const auto& [key, _] : object.items()) keys.push_back(&key);
  std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });

  out += "{\n";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += ",\n";
    writeIndent(out, depth + 1);
    writeString(out, *keys[i]);
    out += " : ";
    writeValue(out, object.at(*keys[i]), depth + 1);
  }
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
      out += "null";
      break;
  }
}

}  // namespace

std::string prettyJson(const json::Value& value) {
  std::string out;
  writeValue(out, value, 0);
  return out;
}

}  // namespace platform::text
