#include "platform/store/SqliteOpens.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "tests/support/TempHome.h"

namespace {

// A pipe put in a store file's place after any look at it: SQLite's open of it for reading must
// not wait for a writer.
TEST(SqliteOpens, APipeReachingSQLiteIsRefusedWithoutWaiting) {
  tests::TempHome home;
  const auto pipe = home.path() / "store.sqlite";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  platform::store::makeSqliteOpensNeverWait();
  auto opened = std::async(std::launch::async, [&] {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(pipe.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_close(db);
    return rc;
  });
  if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // A writer lets the waiting open go, so that the test ends.
    ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "SQLite waited on the pipe";
  }
  EXPECT_EQ(opened.get(), SQLITE_CANTOPEN);
}

// Regular files open as before, for reading and writing alike.
TEST(SqliteOpens, ADatabaseStillOpensAndServes) {
  tests::TempHome home;
  const auto file = home.path() / "store.sqlite";
  platform::store::makeSqliteOpensNeverWait();
  for (const int flags : {SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SQLITE_OPEN_READONLY}) {
    SCOPED_TRACE(flags);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, flags, nullptr), SQLITE_OK);
    const char* sql = flags == SQLITE_OPEN_READONLY
                          ? "SELECT count(*) FROM t"
                          : "PRAGMA journal_mode=WAL; CREATE TABLE t(a); INSERT INTO t VALUES(1)";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
}

}  // namespace
