#pragma once

#include <memory>
#include <nlohmann/json.hpp>  // activities are JSON maps
#include <string>
#include <vector>

#include "app/model/EquipmentByUnitDetails.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// What a forms launch opens, in the order of AppManager::launchForms' arguments. A field a
// caller does not name (in a designated initializer) stays empty or false.
struct FormsLaunch {
  std::string unitNo{};
  std::string serialNumber{};
  std::string customerCode{};
  // A list holding only unitNo is sent when this is empty.
  std::vector<std::string> unitNumbers{};
  std::string productLine{};
  std::string equipmentType{};
  // Maps of text to any value, handed to the engine as they are.
  std::vector<platform::json::Value> activities{};
  // Shows the loader and the pop-ups, and hosts the forms screen.
  std::shared_ptr<platform::ui::UIViewController> viewController{};
  int launchType = 0;
  std::string productCategory{};
  std::string modelCode{};
  std::string manufacturer{};
  std::string manufacturerDesc{};
  // Also clears the rental context.
  bool fromProductSelection = false;
  std::string businessPartnerId{};
  std::string plannedStartDate{};
  bool autoUpdateRentReady = false;
};

// What AppManager::openFormsForOfflineUnit prepares: the launch fields it shares with a launch,
// and the units to keep for offline work.
struct OfflineFormsLaunch {
  std::string unitNo{};
  std::string serialNumber{};
  std::string customerCode{};
  std::vector<std::string> unitNumbers{};
  std::string productLine{};
  std::string equipmentType{};
  std::vector<platform::json::Value> activities{};
  int launchType = 0;
  std::vector<EquipmentByUnitDetails::ConfigurationInfo> units{};
};

}  // namespace tallowmere
