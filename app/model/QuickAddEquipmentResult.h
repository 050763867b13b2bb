#pragma once
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The answer to a quick add of equipment. The add failed when `unitNo` is empty or `message`
// is not.
struct QuickAddEquipmentResult {
  std::string unitNo;
  std::string customer;
  std::string custMachine;
  std::string message;

  QuickAddEquipmentResult() = default;
  // A value that is not an object gives four empty texts.
  explicit QuickAddEquipmentResult(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
