/*
 * Maps network type codes 1 to 5 to their labels.
 */
#include "app/model/StoreConstants.h"

namespace tallowmere {

std::string_view networkTypeLabel(int networkType) {
  static constexpr std::string_view labels[] = {wifiNetworkLabel, network2GLabel, network3GLabel,
                                                network4GLabel, network5GLabel};
  // Example: 3 gives labels[2], "3G"; 0 or 6 return "" before any index is taken.
  if (networkType < 1 || networkType > 5) return "";
  return labels[networkType - 1];
}

}  // namespace tallowmere
