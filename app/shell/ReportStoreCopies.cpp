/*
 * Copies each store file into a report folder and blanks secret-looking configuration values in
 * the copy with an SQL update, leaving the originals unchanged. A copy that fails at either step
 * is removed and named on the console. The rest are returned in the order of `stores`.
 */
#include "app/shell/ReportStoreCopies.h"

#include "platform/foundation/Console.h"
#include "platform/store/DatabaseCopy.h"

namespace tallowmere {

namespace fs = std::filesystem;

namespace {

// SQLite's LIKE folds ASCII case.
constexpr const char* kBlankSecrets =
    R"(UPDATE "App_Configuration" SET "value" = '' WHERE "key" LIKE '%secret%' OR )"
    R"("key" LIKE '%password%' OR "key" LIKE '%token%';)";

}  // namespace

std::vector<fs::path> reportStoreCopies(const std::vector<fs::path>& stores,
                                        const fs::path& folder) {
  std::vector<fs::path> copies;
  std::error_code error;
  // If the folder can't be made, no copies are attempted and the result is empty.
  fs::create_directories(folder, error);
  if (error) return copies;
  for (const auto& store : stores) {
    const fs::path copy = folder / store.filename();
    error = platform::store::copyDatabase(store, copy);
    if (!error) error = platform::store::executeOnDatabase(copy, kBlankSecrets);
    if (error) {
      platform::console::print("Store left out of the report " + store.string() + ": " +
                               error.message());
      // The copy is removed so a half-blanked file cannot reach the report; the removal's own
      // error is not checked.
      fs::remove(copy, error);
      continue;
    }
    copies.push_back(copy);
  }
  return copies;
}

}  // namespace tallowmere
