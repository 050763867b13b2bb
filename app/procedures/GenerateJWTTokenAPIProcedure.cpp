/*
 * Gives the token request its description and passes the request and callback to ServerProcedure.
 */
#include "app/procedures/GenerateJWTTokenAPIProcedure.h"

namespace tallowmere {

// Traced keys keep the request body's spelling, lowercase except EmployeeCode. No journey texts
// are set, so all of them take their defaults.
const ProcedureDescription GenerateJWTTokenAPIProcedure::description{
    .className = "GenerateJWTTokenAPIProcedure",
    .path = "User/generateJwtToken",
    .tracedKeys = {"userName", "userId", "EmployeeCode", "tenantCode"},
    .traceName = "GenerateJWTToken",
    .renewsToken = false,
};

GenerateJWTTokenAPIProcedure::GenerateJWTTokenAPIProcedure(GenerateJWTToken::Request request,
                                                           FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
