#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/model/CoreDataManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TempHome.h"

namespace tests {

struct ErrorEntry {
  std::string screen;
  std::string description;
  std::string line;
  std::string function;
  bool operator==(const ErrorEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ErrorEntry& entry) {
  return out << "{" << entry.screen << " | " << entry.description << " | " << entry.line << " | "
             << entry.function << "}";
}

// The app's store in a fresh home, on a virtual main queue, with a user signed in through the
// user defaults.
class ModelStoreTest : public ::testing::Test {
 protected:
  ModelStoreTest() {
    tallowmere::CoreDataManager::shared().resetForTesting();
    signIn(42);
  }
  ~ModelStoreTest() override { tallowmere::CoreDataManager::shared().resetForTesting(); }

  static platform::store::ManagedObjectContext& context() {
    return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  }

  static void signIn(std::int64_t userId) {
    platform::UserDefaults::standard().setInteger("UserId", userId);
  }

  static void drainMainQueue() { platform::dispatch::mainQueue().drain(); }

  // Every entry of the error log so far, in order.
  static std::vector<ErrorEntry> errorEntries() {
    std::vector<ErrorEntry> entries;
    auto folder = corvina::CorvinaLogManager::shared().logFolder();
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
      if (file.path().filename().string().rfind("ErrorLog_", 0) != 0) continue;
      std::stringstream content;
      content << std::ifstream(file.path()).rdbuf();
      // Entries follow each other without separator; each ends with a line holding "}".
      std::string text = content.str();
      std::size_t start = 0;
      for (std::size_t end; (end = text.find("\n}", start)) != std::string::npos; start = end + 2) {
        auto entry = platform::json::parse(text.substr(start, end + 2 - start));
        if (!entry) {
          ADD_FAILURE() << "unreadable error entry: " << text.substr(start, end + 2 - start);
          continue;
        }
        entries.push_back({platform::json::string(*entry, "Screen"),
                           platform::json::string(*entry, "Description"),
                           platform::json::string(*entry, "Line_No"),
                           platform::json::string(*entry, "Function")});
      }
    }
    return entries;
  }

  // Runs SQL on the store file through a connection of its own.
  static void rawSql(const std::string& sql) {
    runSql(tallowmere::CoreDataManager::shared().persistentContainer().storeFile(), sql);
  }

  // Makes every insert, update or delete of an entity's table fail from now on.
  static void blockWrites(const std::string& entity, const std::string& action) {
    rawSql("CREATE TRIGGER block_" + action + "_" + entity + " BEFORE " + action + " ON " + entity +
           " BEGIN SELECT RAISE(ABORT, 'blocked'); END");
  }

  TempHome home;
  VirtualMainQueue mainQueue;
};

}  // namespace tests
