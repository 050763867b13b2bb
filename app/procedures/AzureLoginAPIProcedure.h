#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Validates an Azure AD user by name ("IsAzureAD" true). Sent without the bearer token; every
// status, 401 included, reaches the callback.
class AzureLoginAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AzureLoginAPIProcedure(AzureLogin::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
