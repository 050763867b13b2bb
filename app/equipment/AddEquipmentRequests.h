#pragma once
// What the add-equipment screen sends and says when it can't.
#include <string>

#include "app/procedures/ProcedureRequest.h"

namespace tallowmere {

// The session's company, the empty text when none is chosen.
std::string sessionCompany();
// The saved user's employee code, the empty text when there is none.
std::string sessionEmployeeCode();

// A look-up body: "TenantCode", "Company" and "EmployeeCode", then the given keys.
ProcedureRequest addEquipmentRequest(platform::json::Value keys);

// The English text of "AMNoInternet".
inline constexpr const char* noInternetMessage =
    "You appear to be offline. Please connect to the internet and try again or please make sure "
    "that your app is in online mode.";

}  // namespace tallowmere
