#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The configuration of one unit. The body also carries "UserName", which is not traced. Its
// sessions get the long resource time-out, bound to this class name.
class EquipmentByUnitAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  EquipmentByUnitAPIProcedure(EquipmentByUnit::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
