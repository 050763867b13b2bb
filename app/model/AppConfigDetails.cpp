/*
 * Parses the server's configuration array into AppConfigInfo rows. kFields pairs each JSON key
 * with its member, fieldReader turns that table into a reader for one element, and
 * rowsOfEveryElement applies the reader to each element.
 */
#include "app/model/AppConfigDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = AppConfigDetails::AppConfigInfo;

namespace {

// Each key has the same name as its member. A member added to AppConfigInfo also needs a row here,
// or no key is ever read into it.
constexpr Field<Info> kFields[] = {
    {"configurationId", &Info::configurationId},
    {"key", &Info::key},
    {"value", &Info::value},
    {"description", &Info::description},
    {"groupName", &Info::groupName},
    {"createdOn", &Info::createdOn},
    {"createdBy", &Info::createdBy},
    {"modifiedOn", &Info::modifiedOn},
    {"modifiedBy", &Info::modifiedBy},
    {"tenantCode", &Info::tenantCode},
    {"enumData", &Info::enumData},
};

}  // namespace

std::vector<Info> AppConfigDetails::parseConfigurations(const Value& elements) {
  return rowsOfEveryElement<Info>(elements, fieldReader<Info>(kFields));
}

}  // namespace tallowmere
