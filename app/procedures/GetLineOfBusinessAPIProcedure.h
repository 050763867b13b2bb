#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The lines of business the add-equipment form offers.
class GetLineOfBusinessAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetLineOfBusinessAPIProcedure(GetLineOfBusiness::Request request,
                                FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
