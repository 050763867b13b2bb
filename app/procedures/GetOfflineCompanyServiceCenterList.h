#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The offline list of companies and service centres; the trace shows the whole body. The class
// name lacks the suffix of the others.
class GetOfflineCompanyServiceCenterList final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetOfflineCompanyServiceCenterList(OfflineCompanyServiceCenterList::Request request,
                                     FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
