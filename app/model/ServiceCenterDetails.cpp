#include "app/model/ServiceCenterDetails.h"

#include "app/core/DefaultsKeys.h"
#include "app/model/RecordReading.h"
#include "platform/foundation/UserDefaults.h"

namespace tallowmere {

using namespace records;
using Info = ServiceCenterDetails::ServiceCenterInfo;

namespace {

// The signed-in user's saved default service center; "" when none is saved. Read from the
// defaults alone, so the parser needs nothing of the app's session.
std::string savedDefaultServiceCenter() {
  return platform::UserDefaults::standard()
      .string(defaults_keys::DefaultServiceCenter)
      .value_or("");
}

Info serviceCenterOf(const Value& element, const std::string& userServiceCenter,
                     const std::string& isOffline) {
  Info row;
  row.company = text(element, "company");
  row.serviceCenter = text(element, "servCntr");
  row.serviceCenterDesc = text(element, "servCntrDesc");
  row.defaultCompany = text(element, "defaultCompany");
  if (row.defaultCompany.empty()) row.defaultCompany = row.company;
  row.defaultServiceCenter =
      userServiceCenter.empty() ? text(element, "defaultServiceCenter") : userServiceCenter;
  row.selected = flag(element, "selected");
  row.address = text(element, "address");
  row.callFrom = text(element, "callFrom");
  row.isOffline = isOffline;
  return row;
}

}  // namespace

ServiceCenterDetails::ServiceCenterDetails(const Value& dictionary, const std::string& isOffline) {
  if (!dictionary.is_object()) return;
  readPageFields(dictionary, *this);
  // The saved user does not change while one answer is read, so it is loaded once.
  std::optional<std::string> userServiceCenter;
  auto rows = rowsOfRecordArray<Info>(dictionary, "serviceCenters", [&](const Value& element) {
    if (!userServiceCenter) userServiceCenter = savedDefaultServiceCenter();
    return serviceCenterOf(element, *userServiceCenter, isOffline);
  });
  if (rows) serviceCenters = std::move(*rows);
}

}  // namespace tallowmere
