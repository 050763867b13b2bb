#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The language pack (localized texts) for a language, changed since a sync date.
class GetLocalizationDataAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetLocalizationDataAPIProcedure(GetLocalizationData::Request request,
                                  FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
