#pragma once
// The bodies of the cycle count's server calls, built from the signed-in user and the app-wide
// company, and what the count screens share about their answers.
#include <string>
#include <vector>

#include "app/cyclecount/CycleCountDelegates.h"
#include "app/procedures/ProcedureRequest.h"
#include "app/ui/Presenters.h"

namespace tallowmere {

// {"TenantCode", "EmployeeCode", "Barcode": [serial], "Company"}.
ProcedureRequest cycleCountLookUpRequest(const std::string& serial);
// {"TenantCode", "Company", "UserID", "SCCode"}; without a service center the code of the user's
// default service center.
ProcedureRequest equipmentOfficeRequest();
// The count of these units against the user's equipment office.
ProcedureRequest saveCycleCountRequest(const std::string& company,
                                       const std::vector<CycleCountUnit>& units);

// The app-wide company, "" when none is chosen.
std::string currentCompany();

// Whether the answer's first record reports the one unit sent submitted.
bool firstRecordSubmitted(const platform::json::Value& answer);
// For each sent unit, in order, whether the answer reports it submitted. A record stands for the
// unit whose number is its key, in any order; a unit sent twice takes a record of its own while
// one is left, else shares the one the answer merged it into. A unit without a record is not
// submitted.
std::vector<bool> submittedUnits(const platform::json::Value& answer,
                                 const std::vector<CycleCountUnit>& sent);

// The failure pop-up whose buttons only close it; an empty title is "Error" and an empty message
// "Something went wrong.".
void showCountFailure(PresenterOwner owner, const std::string& title = "",
                      const std::string& message = "");
// "No Internet" and its message, for every place that finds the app not connected.
std::string noInternetTitle();
std::string noInternetMessage();
// The failure pop-up for a count made while not connected.
void showCountNoInternet(PresenterOwner owner);

// A text through the localized texts.
std::string cycleCountText(const char* key, const char* english);

}  // namespace tallowmere
