#pragma once
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The equipment offices of the current service center, offered for a cycle count.
struct EquipmentOffice {
  struct EquipmentList {
    std::string serviceCenter;
    // Sent under "equipmetOfficeCode".
    std::string equipmentOfficeCode;
    std::string equipmentOfficeDesc;
  };

  std::vector<EquipmentList> equipmentListObject;

  EquipmentOffice() = default;
  // The equipment-office answer, an array; elements that are not objects are skipped, and a
  // value that is not an array gives no offices.
  explicit EquipmentOffice(const platform::json::Value& array);
};

}  // namespace tallowmere
