// The store's hot paths against raw SQLite on the same file: the text look-up every screen
// makes, and the offline unit search.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/model/Unit_Details.h"
#include "bench/BenchHome.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using tallowmere::CoreDataManager;

// Constructed before FilledStore's function-local static, so it is destroyed after it: the store
// is closed before the folder is removed.
const bench::BenchHome benchHome;

// The store of the bench home, filled once for all benchmarks of the process.
class FilledStore {
 public:
  // The keys run from key0 to key4999 and the units from Unité-0 to Unité-9999.
  static constexpr int kTexts = 5000;
  static constexpr int kUnits = 10000;

  static FilledStore& shared() {
    static FilledStore store;
    return store;
  }

  const std::filesystem::path& file() const { return file_; }

 private:
  FilledStore() {
    platform::UserDefaults::standard().reload();
    // The current user becomes 42, the same userId written on every unit row and bound in the raw
    // search.
    platform::UserDefaults::standard().setInteger("UserId", 42);
    auto& container = CoreDataManager::shared().persistentContainer();
    auto& context = *container.viewContext();
    for (int i = 0; i < kTexts; ++i) {
      tallowmere::Localization_Data row(context.insertNewObject("Localization_Data"));
      row.setResourceKey("key" + std::to_string(i));
      row.setResourceValue("value " + std::to_string(i));
    }
    for (int i = 0; i < kUnits; ++i) {
      tallowmere::Unit_Details row(context.insertNewObject("Unit_Details"));
      // Even-numbered units are offline and the odd ones are not, so 5,000 of the 10,000 rows are
      // offline.
      row.setUnitNo("Unité-" + std::to_string(i));
      row.setIsOffline(std::string(i % 2 == 0 ? "true" : "false"));
      row.setUserId(std::string("42"));
    }
    // A non-empty result from save counts as failure and aborts, since every benchmark depends on
    // these rows.
    if (context.save()) std::abort();
    // The file is taken only after the save, so raw connections open the filled store.
    file_ = container.storeFile();
  }

  // The store is closed before its folder goes.
  ~FilledStore() { CoreDataManager::shared().resetForTesting(); }

  std::filesystem::path file_;
};

// A raw connection with one prepared statement.
class RawQuery {
 public:
  explicit RawQuery(const char* sql) {
    // FilledStore::shared() runs first, so the tables exist and are filled before the statement is
    // prepared against them.
    if (sqlite3_open(FilledStore::shared().file().c_str(), &db_) != SQLITE_OK) std::abort();
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) std::abort();
  }
  ~RawQuery() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }
  sqlite3_stmt* statement() { return statement_; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

void LocalizedText(benchmark::State& state) {
  FilledStore::shared();
  int i = 0;
  for (auto _ : state) {
    auto text = CoreDataManager::shared().localizedText(
        "key" + std::to_string(i++ % FilledStore::kTexts), "default");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(LocalizedText);

void LocalizedTextRawBaseline(benchmark::State& state) {
  RawQuery query("SELECT resourceValue FROM Localization_Data WHERE resourceKey = ?");
  int i = 0;
  for (auto _ : state) {
    std::string key = "key" + std::to_string(i++ % FilledStore::kTexts);
    // SQLITE_TRANSIENT makes SQLite copy the key, because `key` is destroyed at the end of the
    // iteration.
    sqlite3_bind_text(query.statement(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string text = "default";
    if (sqlite3_step(query.statement()) == SQLITE_ROW) {
      // Only the first row is read; with no row, the text stays "default", as in the store's own
      // look-up.
      text = reinterpret_cast<const char*>(sqlite3_column_text(query.statement(), 0));
    }
    // The reset lets the same statement be stepped again in the next iteration.
    sqlite3_reset(query.statement());
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(LocalizedTextRawBaseline);

void OfflineUnitSearch(benchmark::State& state) {
  FilledStore::shared();
  auto& context = *CoreDataManager::shared().persistentContainer().viewContext();
  for (auto _ : state) {
    auto units = tallowmere::Unit_Details::fetchOfflineList("true", "UNITE-12", context);
    benchmark::DoNotOptimize(units);
  }
}
BENCHMARK(OfflineUnitSearch)->Unit(benchmark::kMillisecond);

void OfflineUnitSearchRawLikeBaseline(benchmark::State& state) {
  RawQuery query(
      "SELECT * FROM Unit_Details WHERE isOffline = ? AND unitNo LIKE ? AND userId = ? ORDER BY "
      "Z_PK");
  for (auto _ : state) {
    sqlite3_bind_text(query.statement(), 1, "true", -1, SQLITE_STATIC);
    // SQLite's LIKE folds only ASCII case, so this matches Unité-12, Unité-120 to Unité-129 and
    // Unité-1200 to Unité-1299. That is 111 rows, of which the 56 even-numbered ones are offline.
    sqlite3_bind_text(query.statement(), 2, "%unité-12%", -1, SQLITE_STATIC);
    sqlite3_bind_text(query.statement(), 3, "42", -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(query.statement()) == SQLITE_ROW) ++rows;
    sqlite3_reset(query.statement());
    // Every row is stepped and counted, so the raw query does the full scan the store's search
    // does.
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(OfflineUnitSearchRawLikeBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
