#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ManagedObjectContext.h"

// The conventions every entity operation shares: the context is the caller's, a failure writes
// one error-log entry (the entity's log screen, the operation's text, "N/A", "N/A") and comes
// back as false, none or an empty list, and rows come in the store's order.
namespace tallowmere::entity {

using Context = platform::store::ManagedObjectContext;
using Arguments = std::vector<platform::store::PredicateArgument>;

// One error-log entry for a failed operation.
void logFailure(std::string_view screen, std::string_view desc);

// The signed-in user's id as decimal text, "0" when nobody is signed in.
std::string currentUserId();

// "true" / "false".
std::string flagText(bool flag);

// Configuration codes as one stored text: joined with ",", nothing trimmed.
std::string joinedCodes(const std::vector<std::string>& codes);

// The current time of the app's clock, for `createdOn`.
platform::store::Date now();

// A server integer narrowed to an Int32 attribute: out-of-range values are clamped and the
// clamp is logged under the entity's screen.
std::int32_t clampedInt32(std::int64_t value, std::string_view screen, std::string_view attribute);

// The objects of `entityName` that `format` selects (all without one), or none after logging
// `desc` when the fetch fails.
std::optional<std::vector<platform::store::ObjectPtr>> fetchObjects(
    Context& context, std::string_view entityName, std::string_view screen, std::string_view desc,
    const char* format = nullptr, Arguments arguments = {});

// Saves `context`; logs `desc` when that fails.
bool saveLogged(Context& context, std::string_view screen, std::string_view desc);

template <class Entity>
std::vector<Entity> fetch(Context& context, std::string_view desc, const char* format = nullptr,
                          Arguments arguments = {}) {
  std::vector<Entity> rows;
  auto objects = fetchObjects(context, Entity::entityName, Entity::logScreen, desc, format,
                              std::move(arguments));
  if (!objects) return rows;
  rows.reserve(objects->size());
  for (auto& object : *objects) rows.emplace_back(std::move(object));
  return rows;
}

template <class Entity>
std::optional<Entity> fetchFirst(Context& context, std::string_view desc, const char* format,
                                 Arguments arguments) {
  auto rows = fetch<Entity>(context, desc, format, std::move(arguments));
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Inserts a new object of the entity under `entityName`, lets `fill` set it and saves: true
// after a successful save; false after logging `desc` when the save fails; false without
// saving or logging when the name makes no object of the entity.
template <class Entity, class Fill>
bool insertAndSave(Context& context, std::string_view entityName, std::string_view desc,
                   Fill&& fill) {
  auto object = context.insertNewObject(entityName);
  if (!object || object->entityName() != Entity::entityName) return false;
  Entity row(std::move(object));
  fill(row);
  return saveLogged(context, Entity::logScreen, desc);
}

// Changes the first object that `format` selects and saves: false after logging `fetchDesc`
// when the fetch fails, false without logging when nothing matches, else the save's result.
template <class Entity, class Change>
bool updateFirst(Context& context, std::string_view fetchDesc, std::string_view saveDesc,
                 const char* format, Arguments arguments, Change&& change) {
  auto objects = fetchObjects(context, Entity::entityName, Entity::logScreen, fetchDesc, format,
                              std::move(arguments));
  if (!objects || objects->empty()) return false;
  Entity row(objects->front());
  change(row);
  return saveLogged(context, Entity::logScreen, saveDesc);
}

// One text attribute of an entity and the record member it is copied from.
template <class Record>
struct TextField {
  const char* attribute;
  std::string Record::*member;
};

template <class Record, std::size_t N>
void copyTexts(const platform::store::ObjectPtr& object, const Record& record,
               const TextField<Record> (&fields)[N]) {
  for (const auto& field : fields) object->setValue(field.attribute, record.*field.member);
}

// Deletes the given rows one by one, saving after each and logging `desc` for each failed
// save; the loop goes on.
template <class Entity>
void deleteEachSaving(Context& context, const std::vector<Entity>& rows, std::string_view desc) {
  for (const auto& row : rows) {
    context.deleteObject(row.managedObject());
    saveLogged(context, Entity::logScreen, desc);
  }
}

// The sign-in replacement of a server list: a non-empty list replaces the stored rows (delete
// all, then add each record under the object-trump merge policy); an empty one keeps them.
template <class Entity, class Record>
void replaceList(const std::vector<Record>& records, Context& context) {
  if (records.empty()) return;
  Entity::deleteAll(context);
  for (const auto& record : records) {
    context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
    Entity::add(record, context);
  }
}

}  // namespace tallowmere::entity
