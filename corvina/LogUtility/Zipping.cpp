/*
 * Makes zip archives of a folder, a file or a byte buffer. A folder is archived in place with its
 * own name as the entry prefix. A file is first copied into a fresh staging folder in tmp and
 * archived with no prefix. The archive is built under a UUID name in tmp and then copied over the
 * destination, and the temporary archive and staging folder are removed on every path. The byte
 * form writes the bytes to a tmp file, zips it beside itself, reads the archive back and deletes
 * both files.
 */
#include "corvina/LogUtility/Zipping.h"

#include <fstream>
#include <iterator>
#include <string>

#include "corvina/LogUtility/FolderArchiver.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UUID.h"

namespace fs = std::filesystem;

namespace corvina {
namespace {

// The name a folder's entries sit under; "Logs/" for ".../Documents/Logs" and ".../Logs/".
std::string folderPrefix(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  // A trailing slash leaves an empty file name, so the parent's name is taken instead.
  if (normal.filename().empty()) normal = normal.parent_path();
  return normal.filename().string() + "/";
}

// Puts the finished archive at the destination, replacing what is there.
std::error_code placeArchive(const fs::path& archive, const fs::path& destination) {
  std::error_code ec;
  // symlink_status sees a link itself, so a dangling link at the destination is removed too;
  // copy_file below would fail on any existing file.
  if (fs::exists(fs::symlink_status(destination, ec))) {
    fs::remove(destination, ec);
    if (ec) return ec;
  }
  fs::copy_file(archive, destination, ec);
  return ec;
}

void removeStaging(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (ec) {
    platform::console::print(
        "Warning. Zipping succeeded but could not remove temporary directory afterwards");
  }
}

ZipResult zipStaged(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  // A missing source is not a folder, so it takes the single-file path and fails at the copy with
  // an empty result URL.
  const bool isFolder = fs::is_directory(source, ec);
  const fs::path tmp = platform::AppHome::shared().tmp();

  fs::path folderToRead = source;
  std::string prefix;
  if (isFolder) {
    prefix = folderPrefix(source);
  } else {
    // A single file is archived from a staging folder that holds a copy of it.
    folderToRead = tmp / platform::makeUUIDString();
    fs::create_directories(folderToRead, ec);
    if (!ec) fs::copy_file(source, folderToRead / source.filename(), ec);
    if (ec) {
      // Nothing clears the app's tmp folder on this system, so the staging folder goes now.
      std::error_code ignored;
      fs::remove_all(folderToRead, ignored);
      return {{}, ec};
    }
  }

  const fs::path archive = tmp / (platform::makeUUIDString() + ".zip");
  ZipResult result{destination, {}};
  // An archiving failure is reported before any copy; a failed placement reports the copy error;
  // either way the result URL is empty.
  if (const std::error_code archiveError = archiveFolder(folderToRead, archive, prefix)) {
    platform::console::print("zipping failed");
    result = {{}, archiveError};
  } else if (const std::error_code copyError = placeArchive(archive, destination)) {
    platform::console::print("zipping succeeded but copying the zip file failed");
    result = {{}, copyError};
  }
  std::error_code ignored;
  fs::remove(archive, ignored);
  if (!isFolder) removeStaging(folderToRead);
  return result;
}

}  // namespace

ZipResult zip(const fs::path& source, const std::optional<fs::path>& toFileAt) {
  fs::path destination = toFileAt.value_or(fs::path(source.native() + ".zip"));
  return zipStaged(source, destination);
}

ZipDataResult zip(std::span<const std::uint8_t> bytes) {
  const fs::path file = platform::AppHome::shared().tmp() / platform::makeUUIDString();
  ZipDataResult result;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() sets failbit when flushing fails, so a short write is caught here.
    if (!out) result.error = std::make_error_code(std::errc::io_error);
  }
  ZipResult archive;
  if (!result.error) {
    archive = zip(file);
    result.error = archive.error;
  }
  if (!result.error) {
    std::ifstream in(archive.url, std::ios::binary);
    result.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Data read before a bad stream is discarded by the clear below.
    if (!in.is_open() || in.bad()) result.error = std::make_error_code(std::errc::io_error);
  }
  for (const fs::path& leftover : {file, archive.url}) {
    if (leftover.empty()) continue;
    std::error_code ec;
    fs::remove(leftover, ec);
    // A removal failure is reported only when no earlier error exists, and then the data is
    // cleared too.
    if (ec && !result.error) result.error = ec;
  }
  if (result.error) result.data.clear();
  return result;
}

}  // namespace corvina
