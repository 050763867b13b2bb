#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// One page of a customer's equipment. No journey line on success.
class EquipmentByCustAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  EquipmentByCustAPIProcedure(EquipmentByCust::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
