/*
 * Reads one side-menu element by copying four string keys into the matching members through
 * readFields and a field table.
 */
#include "app/model/MenuItem.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;

namespace {

constexpr Field<MenuItem> kFields[] = {
    {"type", &MenuItem::type},
    {"title", &MenuItem::title},
    {"activeImage", &MenuItem::activeImage},
    {"inactiveImage", &MenuItem::inactiveImage},
};

}  // namespace

MenuItem::MenuItem(const Value& json) { readFields(json, *this, {kFields}); }

}  // namespace tallowmere
