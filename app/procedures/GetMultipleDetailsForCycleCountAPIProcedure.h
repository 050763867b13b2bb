#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The equipment behind scanned codes ("Barcode" a list). The request cause names the scan mode.
class GetMultipleDetailsForCycleCountAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetMultipleDetailsForCycleCountAPIProcedure(GetMultipleCycleCountDetails::Request request,
                                              FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
