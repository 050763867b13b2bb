#pragma once

#include <string>

namespace tallowmere {

// One row of the settings list.
struct SettingItem {
  std::string title;
};

}  // namespace tallowmere
