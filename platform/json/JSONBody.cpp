#include "platform/json/JSONBody.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::json {
namespace {

bool holdsNonFiniteNumber(const Value& value) {
  if (value.is_number_float()) return !std::isfinite(value.get<double>());
  if (!value.is_structured()) return false;
  for (const auto& child : value) {
    if (holdsNonFiniteNumber(child)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> encodedJSONBody(const Value& parameters) {
  // The writer would turn these into null; the peer must not get a different value.
  if (holdsNonFiniteNumber(parameters)) return std::nullopt;
  try {
    return parameters.dump(-1, ' ', false, Value::error_handler_t::strict);
  } catch (const Value::type_error&) {
    return std::nullopt;  // text that is no UTF-8
  }
}

}  // namespace platform::json
