/*
 * Gives the barcode look-up its fixed description and passes each request and callback through to
 * ServerProcedure, adding no behaviour of its own.
 */
#include "app/procedures/AutoBarcodeAPIProcedure.h"

namespace tallowmere {

// Designated initializers must keep the member order of ProcedureDescription, and members left out
// take their defaults.
const ProcedureDescription AutoBarcodeAPIProcedure::description{
    .className = "AutoBarcodeAPIProcedure",
    .path = "Equipment/findUnitByBarcode",
    .tracedKeys = {"BarcodeNo", "Company", "EmployeeCode", "TenantCode"},
    .traceName = "findUnitByBarcode",
    .renewsToken = true,
    .successJourney = "API Success: Find Unit By Barcodes",
    .failureJourney = "API Failed: Find Unit By Barcodes with error ",
};

AutoBarcodeAPIProcedure::AutoBarcodeAPIProcedure(AutoBarcodeNo::Request request,
                                                 FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
