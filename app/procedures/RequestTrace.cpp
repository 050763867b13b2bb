/*
 * Turns a request body into the text of its trace record: one "Key: value" line per traced key,
 * plus an optional heading followed by the whole body as pretty JSON.
 */
#include "app/procedures/RequestTrace.h"

#include <nlohmann/json.hpp>

#include "platform/json/JSONBody.h"
#include "platform/json/Json.h"
#include "platform/text/ListText.h"
#include "platform/text/PrettyJson.h"

namespace tallowmere {
namespace {

using platform::json::Value;

std::string listForm(const Value* value) {
  // An absent key and a value that is not an array both show as an empty list.
  if (!value || !value->is_array()) return "[]";
  std::vector<std::string> texts;
  for (const auto& element : *value) {
    // One non-text element drops the whole list, so ["a", 1] shows as [].
    if (!element.is_string()) return "[]";  // only a list of texts shows
    texts.push_back(element.get<std::string>());
  }
  return platform::text::listText(texts);
}

std::string shown(const TracedKey& key, const Value& body) {
  const Value* value = nullptr;
  // A body that is not an object makes every key count as absent, so each prints in its absent
  // form.
  if (body.is_object()) {
    const auto found = body.find(std::string(key.name));
    if (found != body.end()) value = &*found;
  }
  switch (key.kind) {
    case TracedValue::flag:
      // A value counts as a flag only when it is a JSON boolean, so the text "true" or the number
      // 1 prints "false".
      return value && value->is_boolean() && value->get<bool>() ? "true" : "false";
    case TracedValue::list:
      return listForm(value);
    case TracedValue::text:
      break;
  }
  // An absent text key prints nothing after "Key: ".
  return value ? platform::json::textForm(*value) : "";
}

}  // namespace

std::string requestLines(const std::vector<TracedKey>& keys, const Value& body) {
  std::string lines;
  for (const auto& key : keys) {
    lines += "\n";
    lines.append(key.name).append(": ").append(shown(key, body));
  }
  // Each line starts with its own line break, so keys A and B with only A present give "\nA: <A's
  // text>\nB: ". An empty key list still yields a single "\n".
  return lines.empty() ? "\n" : lines;
}

std::string parametersBlock(std::string_view heading, const Value& body) {
  // When this returns empty, getDataRequest has already added its separating line break, so the
  // content then ends with a bare "\n".
  if (!body.is_object() || !platform::json::encodedJSONBody(body)) return "";
  return std::string(heading) + "\n" + platform::text::prettyJson(body);
}

}  // namespace tallowmere
