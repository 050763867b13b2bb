/*
 * Parses the sign-in answer's service-order rights into rows by field table.
 */
#include "app/model/SOAuthorizationDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = SOAuthorizationDetails::SOAuthorizationInfo;

namespace {

constexpr Field<Info> kFields[] = {
    {"company", &Info::company},
    {"activityName", &Info::activityName},
    {"activityNo", &Info::activityNo},
    {"isAuthorized", &Info::isAuthorized},
};

}  // namespace

std::vector<Info> SOAuthorizationDetails::parseAuthorizations(const Value& elements) {
  // Unlike rowsOfObjects, this makes a row for every element, so the row count matches the array;
  // a non-object element gives empty texts, 0 and false.
  return rowsOfEveryElement<Info>(elements, fieldReader<Info>(kFields));
}

}  // namespace tallowmere
