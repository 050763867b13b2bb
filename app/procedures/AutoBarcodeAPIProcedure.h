#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Look-up of equipment by a typed or scanned barcode.
class AutoBarcodeAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AutoBarcodeAPIProcedure(AutoBarcodeNo::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
