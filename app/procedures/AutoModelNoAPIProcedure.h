#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Type-ahead look-up of models for the add-equipment form.
class AutoModelNoAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AutoModelNoAPIProcedure(AutoModelNo::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
