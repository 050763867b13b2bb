#pragma once

#include <string_view>

namespace tallowmere {

// Entity names the inserts and fetches use.
inline constexpr std::string_view unitDetailsEntityName = "Unit_Details";
inline constexpr std::string_view menuItemEntityName = "Menu_Item";
inline constexpr std::string_view appSettingsEntityName = "App_Settings";

inline constexpr std::string_view appUpdateViewNibName = "AppUpdateView";

// User-defaults keys of the server settings.
inline constexpr std::string_view serviceUrlDefaultsKey = "ServiceUrl";
inline constexpr std::string_view oldServiceUrlDefaultsKey = "oldServiceUrl";
inline constexpr std::string_view tenantCodeDefaultsKey = "TenantCode";

inline constexpr std::string_view labelCustomCellIdentifier = "LabelCustomCell";
inline constexpr std::string_view productListCellIdentifier = "ProductListCell";
inline constexpr std::string_view appNotificationIdentifier = "AppNotification";

// Labels of network types 1 to 5.
inline constexpr std::string_view wifiNetworkLabel = "Wi-Fi";
inline constexpr std::string_view network2GLabel = "2G";
inline constexpr std::string_view network3GLabel = "3G";
inline constexpr std::string_view network4GLabel = "4G";
inline constexpr std::string_view network5GLabel = "5G";

inline constexpr std::string_view equipmentHistoryModuleId = "2";

// The label of a network type code; "" for any code but 1 to 5.
std::string_view networkTypeLabel(int networkType);

}  // namespace tallowmere
