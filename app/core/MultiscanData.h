#pragma once

#include <cstdint>
#include <string>

namespace tallowmere {

// One entry of the cycle count's multiple-scan list.
struct MultiscanData {
  std::string barcodeNumber;
  std::int64_t quantity = 0;
  bool isCounted = false;
};

}  // namespace tallowmere
