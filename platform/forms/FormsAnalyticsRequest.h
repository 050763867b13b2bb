#pragma once

#include <nlohmann/json.hpp>  // the request holds its values
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace platform::forms {

// The engine's analytics requests to its host: each request kind passes typed values in a fixed
// order and, last, an optional map of extra parameters.
enum class FormsValueType { integer, text, flag };

struct FormsAnalyticsField {
  const char* key;
  FormsValueType type;
};

struct FormsAnalyticsSignature {
  int kind;  // the request's place in the delegate protocol, 17 to 50
  std::vector<FormsAnalyticsField> fields;
  const char* eventName;  // nullptr when the request names no event
};

// Every request kind, in protocol order.
const std::vector<FormsAnalyticsSignature>& formsAnalyticsSignatures();
// The signature of a kind; nullptr for a kind outside 17 to 50.
const FormsAnalyticsSignature* formsAnalyticsSignature(int kind);

struct FormsAnalyticsRequest {
  int kind = 0;
  json::Value values;  // an array, one value per field of the signature
  std::optional<json::Value> extraParameters;

  // Whether the values match the kind's signature in number and types.
  bool isWellFormed() const;
};

}  // namespace platform::forms
