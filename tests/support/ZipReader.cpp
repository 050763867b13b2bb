/*
 * Reads every entry of a zip archive, from a file or from memory, fully into a map through libzip.
 * Both paths open the archive with consistency checks and pass it to readOpen, which discards it
 * on every exit.
 */
#include "tests/support/ZipReader.h"

#include <zip.h>

namespace tests {
namespace {

std::optional<ZipEntries> readOpen(zip_t* archive) {
  if (archive == nullptr) return std::nullopt;
  ZipEntries entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
      zip_discard(archive);
      return std::nullopt;
    }
    // The buffer is sized from the stat, and a short read fails the whole archive rather than
    // storing partial contents.
    std::string contents(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    const zip_int64_t read = file ? zip_fread(file, contents.data(), stat.size) : -1;
    if (file) zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size)) {
      zip_discard(archive);
      return std::nullopt;
    }
    entries[stat.name] = std::move(contents);
  }
  zip_discard(archive);
  return entries;
}

}  // namespace

std::optional<ZipEntries> readZip(const std::filesystem::path& archive) {
  int error = 0;
  return readOpen(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
}

std::optional<ZipEntries> readZip(std::span<const std::uint8_t> archive) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* handle =
      source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  // Once opened, the archive owns the source, so the buffer source is freed here only when opening
  // failed.
  if (handle == nullptr && source != nullptr) zip_source_free(source);
  zip_error_fini(&error);
  return readOpen(handle);
}

}  // namespace tests
