/*
 * Parses the multiple cycle count look-up answer into groups, each holding a key, a submitted flag
 * and a nested list of matching units. parseList builds a group from each object element of the
 * answer array. Each group reads its "value" object, or an empty object when that is missing, so
 * the units object is always set. The units are read through readCountedList, so a missing or
 * damaged "equipmentsList" leaves no units and a total count of 0.
 */
#include "app/model/MultipleCycleCountEquipmentDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Group = MultipleCycleCountEquipmentDetails;
using Matches = Group::MultipleEquipmentListDetails;
using Unit = Matches::MultipleEquipmentDetails;

namespace {

// Each unit field is read strictly from the key beside it, so a key that is missing or holds a
// non-string leaves that text empty.
constexpr Field<Unit> kUnitFields[] = {
    {"serialNo", &Unit::serialNo},
    {"rfidNo", &Unit::rfidNo},
    {"unitNo", &Unit::unitNo},
    {"physicalStatus", &Unit::physicalStatus},
    {"status", &Unit::status},
    {"manufacturer", &Unit::manufacturer},
    {"manufacturerDesc", &Unit::manufacturerDesc},
    {"modelCode", &Unit::modelCode},
    {"modelDesc", &Unit::modelDesc},
    {"thumbnail", &Unit::thumbnail},
    {"barcodeNo", &Unit::barcodeNo},
    {"ownerOffice", &Unit::ownerOffice},
    {"currentOffice", &Unit::currentOffice},
    {"productCategory", &Unit::productCategory},
    {"productCategoryDesc", &Unit::productCategoryDesc},
};

}  // namespace

Matches::MultipleEquipmentListDetails(const Value& dictionary) {
  // A single element of "equipmentsList" that is not an object drops the whole list, not just that
  // element, and totalCount then stays 0.
  readCountedList(dictionary, "equipmentsList", *this, &Matches::equipmentsList,
                  fieldReader<Unit>(kUnitFields));
}

Group::MultipleCycleCountEquipmentDetails(const Value& dictionary)
    : key(text(dictionary, "key")), isSubmitted(flag(dictionary, "isSubmitted")) {
  const Value* matches = nestedObject(dictionary, "value");
  // An empty object, rather than an unset value, gives an empty units list with totalCount 0.
  value = matches ? Matches(*matches) : Matches(Value::object());
}

std::vector<Group> Group::parseList(const Value& list) {
  return rowsOfObjects<Group>(list, [](const Value& element) { return Group(element); });
}

}  // namespace tallowmere
