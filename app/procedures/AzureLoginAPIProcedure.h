#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Sign-in of a user already signed in with Azure AD ("IsAzureAD" a JSON boolean). Every status,
// 401 included, reaches the callback.
class AzureLoginAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AzureLoginAPIProcedure(AzureLogin::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
