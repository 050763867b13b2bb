#pragma once
// Reads server answers into records; included by the record parsers only.
//
// Scalars are strict in every parser: text only from a JSON string, integers only from a JSON
// number with a whole value in range, flags only from a JSON boolean. Anything else, null
// included, counts as missing and gives the field's default; only a list's "totalCount" tells
// the two apart (`rowCount`). Lists come in three kinds, each named below; a record's parser says
// which one it reads.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/Json.h"

namespace tallowmere::records {

using platform::json::Value;

std::string text(const Value& object, std::string_view key);
std::int64_t integer(const Value& object, std::string_view key);
// 0 also when the number does not fit 32 bits.
std::int32_t integer32(const Value& object, std::string_view key);
bool flag(const Value& object, std::string_view key);
// A count of rows: 0 when missing or null, kDamagedRowCount when present but no whole number in
// range, so that whoever judges the count sees it can't be meant.
std::int64_t rowCount(const Value& object, std::string_view key);
// The object under `key`, or nullptr when it is missing or not an object.
const Value* nestedObject(const Value& object, std::string_view key);

// One record field and the key it is read from.
template <class Record>
struct Field {
  std::string_view key;
  std::variant<std::string Record::*, std::int64_t Record::*, std::int32_t Record::*,
               bool Record::*>
      member;
};

inline void readInto(std::string& out, const Value& object, std::string_view key) {
  out = text(object, key);
}
inline void readInto(std::int64_t& out, const Value& object, std::string_view key) {
  out = integer(object, key);
}
inline void readInto(std::int32_t& out, const Value& object, std::string_view key) {
  out = integer32(object, key);
}
inline void readInto(bool& out, const Value& object, std::string_view key) {
  out = flag(object, key);
}

template <class Record>
void readFields(const Value& object, Record& record, std::span<const Field<Record>> fields) {
  for (const auto& field : fields) {
    std::visit([&](auto member) { readInto(record.*member, object, field.key); }, field.member);
  }
}

// A record whose every field comes from its table; an object that is not one gives defaults.
template <class Record>
Record recordOf(const Value& object, std::span<const Field<Record>> fields) {
  Record record{};
  readFields(object, record, fields);
  return record;
}

// Reads rows of one record type by its field table.
template <class Record>
auto fieldReader(std::span<const Field<Record>> fields) {
  return [fields](const Value& object) { return recordOf<Record>(object, fields); };
}

// A list inside an answer object: it counts only when `key` holds an array whose elements are
// all objects; nullopt otherwise.
template <class Row, class ReadRow>
std::optional<std::vector<Row>> rowsOfRecordArray(const Value& object, std::string_view key,
                                                  ReadRow readRow) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return std::nullopt;
  std::vector<Row> rows;
  rows.reserve(found->size());
  for (const auto& element : *found) {
    if (!element.is_object()) return std::nullopt;
    rows.push_back(readRow(element));
  }
  return rows;
}

// A whole answer that is an array: elements that are not objects are skipped.
template <class Row, class ReadRow>
std::vector<Row> rowsOfObjects(const Value& list, ReadRow readRow) {
  std::vector<Row> rows;
  if (!list.is_array()) return rows;
  for (const auto& element : list) {
    if (element.is_object()) rows.push_back(readRow(element));
  }
  return rows;
}

// The JSON reader's way: one row per element, all defaults for one that is not an object.
template <class Row, class ReadRow>
std::vector<Row> rowsOfEveryElement(const Value& list, ReadRow readRow) {
  std::vector<Row> rows;
  if (!list.is_array()) return rows;
  rows.reserve(list.size());
  for (const auto& element : list) rows.push_back(readRow(element));
  return rows;
}

// Fills `details.*list` and `details.totalCount` from a list and its "totalCount"; the count is
// read only when the list is valid, else both stay empty.
template <class Details, class Row, class ReadRow>
void readCountedList(const Value& object, std::string_view listKey, Details& details,
                     std::vector<Row> Details::*list, ReadRow readRow) {
  auto rows = rowsOfRecordArray<Row>(object, listKey, readRow);
  details.*list = rows ? std::move(*rows) : std::vector<Row>{};
  details.totalCount = rows ? rowCount(object, "totalCount") : 0;
}

// The page of a paged answer: "pageSize", "pageNo", "totalCount", each 0 when missing.
template <class Page>
void readPageFields(const Value& object, Page& page) {
  page.pageSize = integer(object, "pageSize");
  page.pageNo = integer(object, "pageNo");
  page.totalCount = rowCount(object, "totalCount");
}

}  // namespace tallowmere::records
