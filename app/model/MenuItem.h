#pragma once
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// One side-menu entry: one element of the sign-in answer's "appMenus".
struct MenuItem {
  std::string type;
  std::string title;
  std::string activeImage;
  std::string inactiveImage;

  MenuItem() = default;
  // An element that is not an object gives all defaults.
  explicit MenuItem(const platform::json::Value& json);
};

}  // namespace tallowmere
