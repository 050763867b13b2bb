#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Sign-in of a user that Azure AD has vouched for. Sent without the bearer header; every answer,
// a 401 included, reaches the callback.
class AzureLoginAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AzureLoginAPIProcedure(AzureLogin::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
