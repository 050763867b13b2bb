#pragma once

#include <memory>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The offline units' synchronisation. Its rows come with the offline-data screens.
class SyncOfflineDataViewController : public PlaceholderScreen {
 public:
  SyncOfflineDataViewController() : PlaceholderScreen("SyncOfflineData", "Sync Offline Data") {}
  // The scene "SyncOfflineDataViewController"; a plain controller when the storyboard gives another
  // class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.SyncOfflineDataViewController"; }
};

}  // namespace tallowmere
