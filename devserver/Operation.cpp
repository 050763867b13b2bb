/*
 * Builds the answers that operations return and reads text members from a call's checked body.
 */
#include "devserver/Operation.h"

namespace tallowmere::devserver {

OperationAnswer OperationAnswer::json(const platform::json::Value& value, int status) {
  return {status, value.dump(), "application/json"};
}

OperationAnswer OperationAnswer::error(int status, std::string_view description) {
  return json({{"ErrorDescription", description}}, status);
}

OperationAnswer OperationAnswer::noContent() { return {204, "", "application/json"}; }

// A missing or non-string member yields an empty string rather than an error.
std::string Call::text(std::string_view key) const {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace tallowmere::devserver
