/*
 * Reads the line-of-business answer: readCountedList gets the whole object, the "lobs" member
 * pointer and a reader built from the two-key field table.
 */
#include "app/model/LineOfBusinessDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = LineOfBusinessDetails::LineOfBusinessInfo;

namespace {

constexpr Field<Info> kFields[] = {
    {"lobCode", &Info::lobCode},
    {"lobDescription", &Info::lobDescription},
};

}  // namespace

LineOfBusinessDetails::LineOfBusinessDetails(const Value& dictionary) {
  readCountedList(dictionary, "lobs", *this, &LineOfBusinessDetails::lobs,
                  fieldReader<Info>(kFields));
}

}  // namespace tallowmere
