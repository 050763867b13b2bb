/*
 * Builds a zip archive from a folder tree with libzip. The tree is first listed into named entries
 * sorted by name. Each entry is then added to an archive opened with truncation, and libzip writes
 * the archive only when it is closed. libzip failures become std::error_code values:
 * operating-system errors in the generic category, everything else in a zip category whose
 * messages come from libzip.
 */
#include "corvina/LogUtility/FolderArchiver.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "corvina/LogUtility/Zipping.h"

namespace fs = std::filesystem;

namespace corvina {
namespace {

class ZipCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "zip"; }
  // Builds a throwaway zip_error_t from the code only to borrow libzip's text for it.
  std::string message(int code) const override {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
  }
};

// An operating-system cause is reported as itself ("No such file or directory"), anything else
// as libzip's own code.
std::error_code errorCodeOf(const zip_error_t* error) {
  if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
    return {zip_error_code_system(error), std::generic_category()};
  }
  const int code = zip_error_code_zip(error);
  // ZIP_ER_OK would read as success, so an error carrying no code is reported as ZIP_ER_INTERNAL.
  return {code != ZIP_ER_OK ? code : ZIP_ER_INTERNAL, zipErrorCategory()};
}

struct Entry {
  std::string name;
  fs::path file;  // empty for a folder
};

// symlink_status keeps links from being followed or listed, and recursive_directory_iterator
// doesn't descend into linked folders by default.
std::error_code listEntries(const fs::path& folder, const std::string& prefix,
                            std::vector<Entry>& entries) {
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return ec;
    // Example: folder /logs with prefix "Logs/" names file /logs/a/b.txt "Logs/a/b.txt" and folder
    // /logs/a "Logs/a/".
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    if (fs::is_directory(status)) {
      entries.push_back({prefix + relative + "/", {}});
    } else if (fs::is_regular_file(status)) {
      entries.push_back({prefix + relative, it->path()});
    }
  }
  if (ec) return ec;
  // Sorting by name puts the prefix entry first, because it is a prefix of every name. It also
  // puts each folder's entry before its contents, since "a/" sorts before "a/b.txt".
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return {};
}

std::error_code addEntry(zip_t* archive, const Entry& entry) {
  constexpr zip_flags_t flags = ZIP_FL_ENC_UTF_8;
  if (entry.file.empty()) {
    return zip_dir_add(archive, entry.name.c_str(), flags) < 0 ? errorCodeOf(zip_get_error(archive))
                                                               : std::error_code{};
  }
  // The file is only referenced here, length -1 meaning to its end; its bytes are read when the
  // archive is closed.
  zip_source_t* source = zip_source_file(archive, entry.file.c_str(), 0, -1);
  if (source == nullptr) return errorCodeOf(zip_get_error(archive));
  if (zip_file_add(archive, entry.name.c_str(), source, flags) < 0) {
    // A source that zip_file_add refused still belongs to the caller; one it accepted belongs to
    // the archive.
    zip_source_free(source);
    return errorCodeOf(zip_get_error(archive));
  }
  return {};
}

}  // namespace

const std::error_category& zipErrorCategory() {
  static const ZipCategory category;
  return category;
}

std::error_code archiveFolder(const fs::path& folder, const fs::path& archive,
                              const std::string& entryPrefix) {
  std::vector<Entry> entries;
  // A non-empty prefix is added as a folder entry, so the archive holds at least this entry.
  if (!entryPrefix.empty()) entries.push_back({entryPrefix, {}});
  if (std::error_code ec = listEntries(folder, entryPrefix, entries)) return ec;

  int openError = 0;
  // ZIP_TRUNCATE replaces whatever archive already sits at that path.
  zip_t* handle = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
  if (handle == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, openError);
    const std::error_code ec = errorCodeOf(&error);
    zip_error_fini(&error);
    return ec;
  }
  for (const Entry& entry : entries) {
    if (std::error_code ec = addEntry(handle, entry)) {
      // zip_discard frees the handle without writing anything.
      zip_discard(handle);
      return ec;
    }
  }
  // Files are read only now, so an unreadable file surfaces here.
  if (zip_close(handle) != 0) {
    const std::error_code ec = errorCodeOf(zip_get_error(handle));
    zip_discard(handle);
    std::error_code ignored;
    // A partly written archive is removed so that failure leaves no file at the path.
    fs::remove(archive, ignored);
    return ec;
  }
  return {};
}

}  // namespace corvina
