#pragma once
// The type-ahead look-ups: by unit number, serial number, barcode, customer name and model. Each
// answer is a list of rows and a "totalCount" that is read only when the list is valid.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// What every equipment row of the unit, serial and barcode look-ups carries.
struct LookupEquipment {
  std::string barcodeNo;
  std::string serialNo;
  std::string unitNo;
  std::string physicalStatus;
  std::string status;
  std::string manufacturer;
  std::string manufacturerDesc;
  std::string modelCode;
  std::string modelDesc;
  std::string thumbnail;
};

struct AutoUnitNoDetails {
  struct EquipmentInfo : LookupEquipment {
    // Never read from the answer.
    std::string userId;
  };

  std::vector<EquipmentInfo> equipments;
  std::int64_t totalCount = 0;

  AutoUnitNoDetails() = default;
  // A value that is not an object gives the initial values.
  explicit AutoUnitNoDetails(const platform::json::Value& dictionary);
};

struct AutoSerialNoDetails {
  struct EquipmentInfo : LookupEquipment {
    // Not sent: "false" for every row read from the server.
    std::string isOffline;
  };

  std::vector<EquipmentInfo> equipments;
  std::int64_t totalCount = 0;

  AutoSerialNoDetails() = default;
  explicit AutoSerialNoDetails(const platform::json::Value& dictionary);
};

struct AutoBarcodeNoDetails {
  struct EquipmentInfo : LookupEquipment {
    // Not sent: "false" for every row read from the server.
    std::string isOffline;
  };

  std::vector<EquipmentInfo> equipments;
  std::int64_t totalCount = 0;

  AutoBarcodeNoDetails() = default;
  explicit AutoBarcodeNoDetails(const platform::json::Value& dictionary);
};

struct AutoCustNameDetails {
  struct CustomerInfo {
    std::string customerId;
    std::string customerName;
    std::string thumbnail;
    std::string addressCode;
    std::string address1;
    std::string city;
    std::string zipcode;
    std::string state;
    // Not sent: "" for every row read from the server.
    std::string isOffline;
  };

  std::vector<CustomerInfo> customers;
  std::int64_t totalCount = 0;

  AutoCustNameDetails() = default;
  explicit AutoCustNameDetails(const platform::json::Value& dictionary);
};

struct AutoModelNoDetails {
  struct ModelInfo {
    std::string modelID;
    std::string modelName;
    std::string modelDesc;
    std::string manufacturerCode;
    std::string manufacturerDescription;
    std::string equipmentType;
    std::string productCategory;
    std::string lobCode;
    std::string lobDescription;
  };

  std::vector<ModelInfo> models;
  std::int64_t totalCount = 0;

  AutoModelNoDetails() = default;
  explicit AutoModelNoDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
