/*
 * Reads, writes, locks and erases the forms engine's JSON documents in the FormData folder under
 * the application support folder. Reads go through a helper that keeps damaged files aside, and
 * writes replace a file atomically; the cross-process lock file sits in the parent folder, so
 * erasing the folder leaves it in place.
 */
#include "platform/forms/FormDataFolder.h"

#include <vector>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"
#include "platform/json/SettingsFile.h"

namespace platform::forms {

std::filesystem::path FormDataFolder::path() {
  return AppHome::shared().applicationSupport() / "FormData";
}

json::Value FormDataFolder::read(std::string_view name, const json::Value& fallback) {
  // The fallback's kind decides what a readable document must be: an array fallback accepts only
  // arrays, any other fallback only objects.
  const auto kind = fallback.is_array() ? json::Kind::array : json::Kind::object;
  auto document = json::readKeptDocument(path() / name, kind, "forms engine file");
  return document ? std::move(*document) : fallback;
}

bool FormDataFolder::write(std::string_view name, const json::Value& document) {
  std::error_code error;
  std::filesystem::create_directories(path().parent_path(), error);
  // A truthy result from makePrivateFolder ends the write with false before any file is touched.
  if (makePrivateFolder(path())) return false;
  // Invalid UTF-8 in strings is replaced rather than thrown on; the text is indented by two spaces
  // so a person can read it.
  const auto text = document.dump(2, ' ', false, json::Value::error_handler_t::replace);
  return !writeFileAtomically(path() / name, text);
}

FileLock FormDataFolder::lock(FileLock::Mode mode) {
  std::error_code error;
  std::filesystem::create_directories(path().parent_path(), error);
  return FileLock(path().parent_path() / "FormData.lock", mode);
}

bool FormDataFolder::eraseAll() {
  std::error_code error;
  std::vector<std::filesystem::path> entries;
  // Entries are listed first and removed afterwards, so removal never changes the directory being
  // walked; a missing folder lists nothing and the result is true.
  for (const auto& entry : std::filesystem::directory_iterator(path(), error)) {
    entries.push_back(entry.path());
  }
  bool erased = true;
  for (const auto& entry : entries) {
    std::error_code removal;
    std::filesystem::remove_all(entry, removal);
    erased = erased && !removal;
  }
  return erased;
}

}  // namespace platform::forms
