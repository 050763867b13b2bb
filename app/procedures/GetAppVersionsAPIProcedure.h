#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The app versions active for this platform and tenant, asked before the splash screen appears.
class GetAppVersionsAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetAppVersionsAPIProcedure(GetAppVersions::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
