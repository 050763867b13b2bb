#pragma once

namespace platform::store {

// Has SQLite open every file without waiting and refuse one that could hold it (a pipe, a
// terminal), whatever took a file's place since it was looked at. Once per process; call before
// opening a database.
void makeSqliteOpensNeverWait();

}  // namespace platform::store
