#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Sets ("1") or clears ("2") a unit's rent-ready mark. No journey line on success.
class ChangeRentReadyStatusAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  ChangeRentReadyStatusAPIProcedure(ChangeRentReadyStatus::Request request,
                                    FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
