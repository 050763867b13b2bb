#pragma once

#include <string>

#include "app/model/MultipleCycleCountEquipmentDetails.h"

namespace tallowmere {

using CycleCountUnit =
    MultipleCycleCountEquipmentDetails::MultipleEquipmentListDetails::MultipleEquipmentDetails;
using CycleCountMatches = MultipleCycleCountEquipmentDetails::MultipleEquipmentListDetails;

// The multiple-match picker hands back the unit the user chose for a multiple scan.
class MultipleMatchListDelegate {
 public:
  virtual ~MultipleMatchListDelegate() = default;
  virtual void itemSelected(const std::string& barcode, const CycleCountUnit& equipmentDetails) = 0;
};

// The multiple-scan summary ends the scan.
class MultipleScanDelegate {
 public:
  virtual ~MultipleScanDelegate() = default;
  virtual void clearMultipleScan() = 0;
};

// The single-match screen counted the summary's unit at this row.
class MultiscanDetailsDelegate {
 public:
  virtual ~MultiscanDetailsDelegate() = default;
  virtual void itemCounted(int index) = 0;
};

}  // namespace tallowmere
