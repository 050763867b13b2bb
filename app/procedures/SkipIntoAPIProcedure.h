#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Tells the server the user no longer wants the intro screens (the class name's spelling is the
// system's). The trace lists "RoleId", which the body lacks, and not the body's "Username".
class SkipIntoAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  SkipIntoAPIProcedure(SkipIntro::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
