#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Type-ahead look-up of customers by a partial number or name.
class AutoCustNameAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AutoCustNameAPIProcedure(AutoCustName::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
