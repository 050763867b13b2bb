#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// An inspection activity of a rental line.
struct ActivityInfo {
  std::int64_t activityNo = 0;
  std::string idmSessionName;

  // {"activityNo": integer, "idmSessionName": text}, as the forms engine takes it.
  platform::json::Value toDictionary() const;
};

// The rental contract.
struct RentalOrderHeader {
  std::string plannedEndDate;
  std::string plannedStartDate;
  std::string contractNo;
  std::string customerCode;
  std::string status;
  std::int64_t totalRecords = 0;
  std::string customerName;
};

// One contract line. A line's kind, unit and trade-in mark come from "itemType", "stockNo" and
// "isTradeInUnit".
struct RentalOrderLines {
  // Derived while parsing, as for a configuration row.
  std::string baseUnit;
  std::string oldParentUnit;
  std::string description;
  std::string positionNo;
  std::string physicalStatus;
  std::string itemType;
  std::string chargeCode;
  std::string configurationCode;
  std::string productCategory;
  std::string customerPhone;
  std::string manufacturer;
  std::string isTradeInUnit;
  std::string stockNo;
  std::string oldUnitNo;
  std::string manufacturerDesc;
  std::string lineStatus;
  // As sent, but a model line's own stock number.
  std::string parentUnit;
  std::string fleetStatus;
  std::string meterReading;
  std::string modelDesc;
  std::string serialNo;
  std::string barcodeNo;
  std::string sequenceNo;
  std::string rfidTagNumber;
  std::string model;
  std::string plannedDeliveryDate;
  std::string customerAddress;
  std::string equipmentDesc;
  std::int64_t totalRecords = 0;
  std::string rentReady;
  std::string productCategoryDesc;
  std::string company;
  std::string productLine;
  std::string productLineDesc;
  // Always present after parsing; empty when the line has no valid list.
  std::optional<std::vector<ActivityInfo>> activityInfo;
};

// A unit's rental contract, from the "rentalInfoLists" object of the detail look-up.
struct RentalInfoList {
  // At most one header: the first the server sent.
  std::vector<RentalOrderHeader> rentalOrderHeader;
  std::vector<RentalOrderLines> rentalOrderLines;

  RentalInfoList() = default;
  // Without a valid header list nothing is read, lines included. The first line of `unitNo`
  // (by stock number) moves to the front.
  RentalInfoList(const platform::json::Value& dictionary, std::string_view unitNo);
};

}  // namespace tallowmere
