#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Creates a unit for a customer from the add-equipment form ("UserId" holds the employee
// code). Its sessions get the longer resource time-out, bound to this class name.
class QuickAddEquipmentAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  QuickAddEquipmentAPIProcedure(QuickAddEquipment::Request request,
                                FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
