#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// One page of a customer's equipment.
struct EquipmentByCustDetails {
  struct EquipmentInfo {
    std::string serialNo;
    std::string unitNo;
    std::string barcodeNo;
    std::string physicalStatus;
    std::string status;
    std::string manufacturer;
    std::string equipmentType;
    std::string modelCode;
    std::string modelDesc;
    std::string productCategory;
    std::string productCategoryDesc;
    std::string manufacturerDesc;
    std::string parentUnit;
    std::string isTradeUnit;
    std::string oldUnitNo;
    std::string rcCustomer;
    std::string rentalNo;
    std::string rcStatus;
    std::string lineStatus;
    std::string thumbnail;
  };

  // Initial values, kept when there is no answer object; the page fields are read whether or
  // not the list is valid, and a page number the answer leaves out reads as 0.
  std::int64_t pageSize = 0;
  std::int64_t pageNo = 1;
  std::int64_t totalCount = 0;
  std::vector<EquipmentInfo> equipments;

  EquipmentByCustDetails() = default;
  // A value that is not an object counts as no answer object.
  explicit EquipmentByCustDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
