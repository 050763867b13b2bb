#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The equipment offices of a service centre for the cycle count. "SCCode" is sent, not traced.
class GetEquipmentOfficeAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetEquipmentOfficeAPIProcedure(GetEquipmentOfficeList::Request request,
                                 FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
