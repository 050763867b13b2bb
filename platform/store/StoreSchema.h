#pragma once

#include <optional>

#include "platform/store/ManagedObjectModel.h"
#include "platform/store/SqliteDatabase.h"

namespace platform::store {

// The column that keeps each row's key; rows come back in its order, the order of insertion.
inline constexpr const char* kRowKeyColumn = "Z_PK";

// Brings the file's tables in line with the model without losing rows: creates missing tables,
// adds missing columns and sets each entity's uniqueness index (keeping the newest row of any
// duplicates it meets). Runs in one transaction.
std::optional<StoreError> migrateSchema(SqliteDatabase& db, const ManagedObjectModel& model);

}  // namespace platform::store
