#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Asks which app versions the tenant supports. Sent without the bearer token; a 401 renews the
// token once and asks again.
class GetAppVersionsAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetAppVersionsAPIProcedure(GetAppVersions::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
