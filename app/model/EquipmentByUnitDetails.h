#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/json/JsonFwd.h"

namespace tallowmere {

// A unit's configuration, from the "equipmentConfigurationList" object of the detail look-up.
struct EquipmentByUnitDetails {
  // The app's working record of a unit. `ConfigurationInfo{}` is the empty row, stamped now;
  // all twenty-nine fields in order build a row as it was kept.
  struct ConfigurationInfo {
    // Derived while parsing from the kind, unit, trade-in mark, parent and old unit.
    std::string baseUnit;
    std::string oldParentUnit;
    std::string configurationCode;
    std::string unitNo;
    std::string modelCode;
    std::string modelDesc;
    std::string serialNo;
    std::string barcodeNo;
    std::string equipmentType;
    std::string description;
    std::string productCategory;
    std::string productCategoryDesc;
    std::string manufacturer;
    std::string manufacturerDesc;
    std::string physicalStatus;
    std::string status;
    // As sent, but a model row's own unit number.
    std::string parentUnit;
    std::string company;
    std::string fleetStatus;
    std::string customerCode;
    std::string customerName;
    std::string customerAddress;
    std::string customerPhone;
    std::string isTradeUnit;
    std::string oldUnitNo;
    std::string rentReady;
    std::string productLine;
    std::string productLineDesc;
    // When the row was parsed or built, by the app's clock.
    std::chrono::system_clock::time_point downloadedOn = platform::Clock::now();
  };

  std::vector<ConfigurationInfo> equipmentConfigurations;

  EquipmentByUnitDetails() = default;
  // Rows from the object's "equipmentConfList", the first row of `unitNo` moved to the front. A
  // value that is not an object, or a list that is not all objects, gives no rows.
  EquipmentByUnitDetails(const platform::json::Value& dictionary, std::string_view unitNo);
};

}  // namespace tallowmere
