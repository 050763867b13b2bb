#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/model/CycleCountEquipmentDetails.h"
#include "platform/json/JsonFwd.h"

namespace tallowmere {

// One group of the multiple cycle count look-up: a scanned code, its matching units and whether
// the group was submitted.
struct MultipleCycleCountEquipmentDetails {
  struct MultipleEquipmentListDetails {
    // One matching unit: the single look-up's fields and its product category.
    // `MultipleEquipmentDetails{}` is the blank row.
    struct MultipleEquipmentDetails : CycleCountEquipmentDetails::EquipmentDetails {
      std::string productCategory;
      std::string productCategoryDesc;
    };

    std::vector<MultipleEquipmentDetails> equipmentsList;
    // Read only when "equipmentsList" is a valid list.
    std::int64_t totalCount = 0;

    MultipleEquipmentListDetails() = default;
    // A value that is not an object gives no matches.
    explicit MultipleEquipmentListDetails(const platform::json::Value& dictionary);
  };

  std::string key;
  // Always present after parsing: a missing "value", or one that is not an object, reads as {}.
  std::optional<MultipleEquipmentListDetails> value;
  bool isSubmitted = false;

  MultipleCycleCountEquipmentDetails() = default;
  explicit MultipleCycleCountEquipmentDetails(const platform::json::Value& dictionary);

  // The answer, an array of groups; elements that are not objects are skipped, and a value that
  // is not an array gives no groups.
  static std::vector<MultipleCycleCountEquipmentDetails> parseList(
      const platform::json::Value& list);
};

}  // namespace tallowmere
