/*
 * Reads a quick add answer's four texts by key from one field table, each set only from a JSON
 * string.
 */
#include "app/model/QuickAddEquipmentResult.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Result = QuickAddEquipmentResult;

namespace {

constexpr Field<Result> kFields[] = {
    {"unitNo", &Result::unitNo},
    {"customer", &Result::customer},
    {"custMachine", &Result::custMachine},
    {"message", &Result::message},
};

}  // namespace

QuickAddEquipmentResult::QuickAddEquipmentResult(const Value& dictionary) {
  // Every table entry is a text member, so a number or null under a key leaves that text empty.
  readFields(dictionary, *this, {kFields});
}

}  // namespace tallowmere
