#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tallowmere {

// The units found by the single cycle-count look-up. No answer is parsed into it.
struct CycleCountEquipmentDetails {
  struct EquipmentDetails {
    std::string serialNo;
    std::string rfidNo;
    std::string unitNo;
    std::string physicalStatus;
    std::string status;
    std::string manufacturer;
    std::string manufacturerDesc;
    std::string modelCode;
    std::string modelDesc;
    std::string thumbnail;
    std::string barcodeNo;
    std::string ownerOffice;
    std::string currentOffice;
  };

  std::vector<EquipmentDetails> equipmentsList;
  std::int64_t totalCount = 0;
};

}  // namespace tallowmere
