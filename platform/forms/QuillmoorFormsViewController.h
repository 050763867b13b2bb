#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class UILabel;
}

namespace platform::forms {

class QuillmoorDelegate;

// The stand-in engine's one forms screen: a title naming the run, the unit it is for (or the
// serial number a check-in without a unit is for), and three
// buttons. "Save form" queues the form as pending offline work while the engine is offline;
// "Menu" and "Close" reach the app through the engine's delegate (Close hands over the engine's
// navigation controller, the screen the app embedded). An offline synchronisation has no form:
// it lists the offline work waiting to be sent instead, without "Save form".
class QuillmoorFormsViewController : public ui::UIViewController {
 public:
  static constexpr const char* saveTitle = "Save form";
  static constexpr const char* menuTitle = "Menu";
  static constexpr const char* closeTitle = "Close";

  // `launchType`, `unitNo` and `serialNumber` as the run's configuration gave them.
  QuillmoorFormsViewController(int launchType, std::string unitNo, std::string serialNumber = "");
  std::string_view className() const override { return "Quillmoor.FormsViewController"; }
  void viewDidLoad() override;

  static constexpr int offlineSyncLaunch = 6;

  static std::string titleForLaunchType(int launchType);
  // What the status line shows: the subject (the unit, else the serial number, or for an offline
  // synchronisation the work waiting), then what happened to the last form saved.
  std::string statusText() const;

 private:
  void saveForm();
  QuillmoorDelegate* delegate() const;

  // What the forms are for: "Unit N1", "Serial SN-1", or "No unit"; for an offline
  // synchronisation, how much offline work is waiting.
  std::string subject() const;
  bool isOfflineSync() const { return launchType_ == offlineSyncLaunch; }

  int launchType_;
  std::vector<std::string> pendingWork_;  // an offline synchronisation's, when the screen loads
  std::string unitNo_;
  std::string serialNumber_;
  std::string lastSave_;
  std::shared_ptr<ui::UILabel> status_;
};

}  // namespace platform::forms
