#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Saves the count of one unit.
class SaveCycleCountDataAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  SaveCycleCountDataAPIProcedure(SaveCycleCountData::Request request,
                                 FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
