#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The companies open to the signed-in user.
class CompanyAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  CompanyAPIProcedure(CompanyInfo::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
