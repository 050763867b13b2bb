/*
 * Copies the database into a fresh folder under the app's tmp directory, zips that copy next to
 * the original, and deletes the folder whatever the outcome.
 */
#include "corvina/LogUtility/DatabaseArchive.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/UUID.h"
#include "platform/store/DatabaseCopy.h"

namespace fs = std::filesystem;

namespace corvina {

ZipResult zipDatabase(const fs::path& database) {
  std::error_code ec;
  if (!fs::is_regular_file(database, ec)) {
    // Neither a missing path nor a directory sets ec, so both are reported as
    // no_such_file_or_directory.
    return {{}, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)};
  }
  const fs::path staging = platform::AppHome::shared().tmp() / platform::makeUUIDString();
  fs::create_directories(staging, ec);
  const fs::path copy = staging / database.filename();
  if (!ec) ec = platform::store::copyDatabase(database, copy);
  ZipResult result{{}, ec};
  // Example: /data/Store.sqlite is archived as /data/Store.sqlite.zip.
  if (!ec) result = zip(copy, fs::path(database.native() + ".zip"));
  // Nothing clears the app's tmp folder on this system, so the copy goes now.
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  return result;
}

}  // namespace corvina
