#include "app/procedures/RequestTrace.h"

#include <nlohmann/json.hpp>

#include "app/core/JSONBody.h"
#include "platform/json/Json.h"
#include "platform/text/PrettyJson.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// A text as a list shows it: in quotation marks, with quotes, backslashes and line breaks escaped.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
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
        out += c;
    }
  }
  return out + "\"";
}

std::string listForm(const Value* value) {
  if (!value || !value->is_array()) return "[]";
  std::string out;
  for (const auto& element : *value) {
    if (!element.is_string()) return "[]";  // only a list of texts shows
    out += (out.empty() ? "" : ", ") + quoted(element.get<std::string>());
  }
  return "[" + out + "]";
}

std::string shown(const TracedKey& key, const Value& body) {
  const Value* value = nullptr;
  if (body.is_object()) {
    const auto found = body.find(std::string(key.name));
    if (found != body.end()) value = &*found;
  }
  switch (key.kind) {
    case TracedValue::flag:
      return value && value->is_boolean() && value->get<bool>() ? "true" : "false";
    case TracedValue::list:
      return listForm(value);
    case TracedValue::text:
      break;
  }
  return value ? platform::json::textForm(*value) : "";
}

}  // namespace

std::string requestLines(const std::vector<TracedKey>& keys, const Value& body) {
  std::string lines;
  for (const auto& key : keys) {
    lines += "\n";
    lines.append(key.name).append(": ").append(shown(key, body));
  }
  return lines.empty() ? "\n" : lines;
}

std::string parametersBlock(std::string_view heading, const Value& body) {
  if (!body.is_object() || !encodedJSONBody(body)) return "";
  return std::string(heading) + "\n" + platform::text::prettyJson(body);
}

}  // namespace tallowmere
