#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Saves a count of several units (body from SaveMultipleCycleCountRequest::toDictionary). The
// request cause names the scan mode; the trace shows the whole body, "BarcodeReq" included.
class SaveMultipleCycleCountDataAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  SaveMultipleCycleCountDataAPIProcedure(SaveMultipleCycleCountData::Request request,
                                         FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
