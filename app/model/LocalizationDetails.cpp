/*
 * Turns the localization answer into rows through a field table of four keys; the two dates stay
 * as the server's text here and are parsed only when Localization_Data stores a row.
 */
#include "app/model/LocalizationDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = LocalizationDetails::LocalizationInfo;

namespace {

constexpr Field<Info> kFields[] = {
    {"resourceKey", &Info::resourceKey},
    {"resourceValue", &Info::resourceValue},
    {"createdOn", &Info::createdOn},
    {"modifiedOn", &Info::modifiedOn},
};

}  // namespace

std::vector<Info> LocalizationDetails::parseLocalizations(const Value& list) {
  return rowsOfObjects<Info>(list, fieldReader<Info>(kFields));
}

}  // namespace tallowmere
