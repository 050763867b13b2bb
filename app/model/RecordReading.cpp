/*
 * Gives the record parsers their typed scalar readers, each a thin call into the JSON layer, plus
 * a row-count reader and a nested-object look-up.
 */
#include "app/model/RecordReading.h"

#include <limits>

#include "app/model/AnswerCount.h"

namespace tallowmere::records {

std::string text(const Value& object, std::string_view key) {
  return platform::json::string(object, key);
}

std::int64_t integer(const Value& object, std::string_view key) {
  return platform::json::integer(object, key);
}

std::int32_t integer32(const Value& object, std::string_view key) {
  const std::int64_t value = integer(object, key);
  // The range is checked before the cast, so, for example, 3000000000 exceeds the int32 maximum
  // and reads as 0 instead of wrapping.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

bool flag(const Value& object, std::string_view key) {
  return platform::json::boolean(object, key);
}

std::int64_t rowCount(const Value& object, std::string_view key) {
  if (!object.is_object()) return 0;
  const auto found = object.find(key);
  // Missing and null count as no rows; only a value that is present but of another kind is marked
  // as damaged.
  if (found == object.end() || found->is_null()) return 0;
  // For example, "12" sent as text, or 1.5, gives kDamagedRowCount, while 12 gives 12.
  return platform::json::holdsInteger(object, key) ? integer(object, key) : kDamagedRowCount;
}

const Value* nestedObject(const Value& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  // The pointer points into `object`, so it stays valid only while that value lives and is
  // unchanged.
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

}  // namespace tallowmere::records
