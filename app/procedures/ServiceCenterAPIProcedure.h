#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// One page of a company's service centres, narrowed by a search text.
class ServiceCenterAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  ServiceCenterAPIProcedure(ServiceCenter::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
