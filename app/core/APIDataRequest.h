#pragma once

#include <nlohmann/json.hpp>  // the parameters are held by value
#include <optional>
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// What a procedure asks to send: the full URL, the HTTP method and the members of the JSON body.
struct APIDataRequest {
  std::optional<std::string> uri;
  std::optional<std::string> method;
  std::optional<platform::json::Value> parameters;  // an object; absent sends {}
};

}  // namespace tallowmere
