#pragma once

#include <string>

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Tests a service URL and tenant code typed on the settings screen: posts to the request's own
// URL, exactly as given, not to the app-wide service URL. Never renews: every status, 401 and
// 403 included, reaches the callback, and the stored token and user stay as they are.
class SettingsAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  SettingsAPIProcedure(Settings::Request request, FinishedCallBack finishedCallBack);

 protected:
  std::string requestURL() const override { return requestURL_; }

 private:
  const std::string requestURL_;
};

}  // namespace tallowmere
