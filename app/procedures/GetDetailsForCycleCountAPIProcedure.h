#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The equipment behind one scanned code ("Barcode" a text).
class GetDetailsForCycleCountAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetDetailsForCycleCountAPIProcedure(GetCycleCountDetails::Request request,
                                      FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
