#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Tells the server the user no longer wants the introduction screens.
class SkipIntoAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  SkipIntoAPIProcedure(SkipIntro::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
