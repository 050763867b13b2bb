/*
 * Reads the app-versions answer. readCountedList takes the "appVersions" list from the object into
 * appVersions, reading each row through the kFields table, and fills totalCount on the same
 * object.
 */
#include "app/model/AppVersionsDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = AppVersionsDetails::AppVersionInfo;

namespace {

// appVersionId is read into an int64 and the three update and active flags into bools. buildNo and
// versionId stay text.
constexpr Field<Info> kFields[] = {
    {"appVersionId", &Info::appVersionId},
    {"appPlatform", &Info::appPlatform},
    {"versionId", &Info::versionId},
    {"buildNo", &Info::buildNo},
    {"isActive", &Info::isActive},
    {"updateWarning", &Info::updateWarning},
    {"updateMandatory", &Info::updateMandatory},
    {"updateDate", &Info::updateDate},
    {"appDownloadURL", &Info::appDownloadURL},
};

}  // namespace

AppVersionsDetails::AppVersionsDetails(const Value& dictionary) {
  readCountedList(dictionary, "appVersions", *this, &AppVersionsDetails::appVersions,
                  fieldReader<Info>(kFields));
}

}  // namespace tallowmere
