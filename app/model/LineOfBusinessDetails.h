#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The lines of business offered when equipment is added.
struct LineOfBusinessDetails {
  struct LineOfBusinessInfo {
    std::string lobCode;
    std::string lobDescription;
  };

  std::vector<LineOfBusinessInfo> lobs;
  // Read only when "lobs" is a valid list.
  std::int64_t totalCount = 0;

  LineOfBusinessDetails() = default;
  // A value that is not an object gives the initial values.
  explicit LineOfBusinessDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
