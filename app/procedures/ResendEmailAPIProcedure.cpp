/*
 * Holds the table row for the e-mail resend call, which renews on a 401 and writes a journey line
 * only on failure.
 */
#include "app/procedures/ResendEmailAPIProcedure.h"

namespace tallowmere {

// The journey wording ("Resend Email") differs from the trace name, so journey lines and trace
// records cannot be matched on the same text.
const ProcedureDescription ResendEmailAPIProcedure::description{
    .className = "ResendEmailAPIProcedure",
    .path = "Notification/ResendEmail",
    .tracedKeys = {"TransactionId", "EmployeeCode", "TenantCode"},
    .traceName = "ResendEmail",
    .renewsToken = true,
    .failureJourney = "API Failed: Resend Email with error ",
};

ResendEmailAPIProcedure::ResendEmailAPIProcedure(ResendEmail::Request request,
                                                 FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
