#pragma once

#include "app/model/LoginDetails.h"

namespace tallowmere {

// The app-wide manager: one shared instance. For now it rebuilds the signed-in user from the
// user defaults; the session, offline and configuration state join it later.
class AppManager {
 public:
  static AppManager& shared();

  // The signed-in user, rebuilt from the user defaults on every call: texts "" and integers 0
  // when missing or of another type, the three sync and intro flags true when missing; count,
  // isActive, tenantCode and timeZone absent. Never fails, caches nothing, changes nothing.
  LoginDetails loadSavedUser() const;

 private:
  AppManager() = default;
};

}  // namespace tallowmere
