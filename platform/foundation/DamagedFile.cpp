/*
 * Renames a damaged file to a free, time-stamped name beside it, then moves named companion files
 * after it. The stamp comes from Clock::now, so a pinned test clock gives a predictable name.
 */
#include "platform/foundation/DamagedFile.h"

#include <ctime>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"

namespace platform {
namespace {

std::filesystem::path asideName(const std::filesystem::path& file) {
  const std::time_t now = std::chrono::system_clock::to_time_t(Clock::now());
  std::tm utc{};
  // gmtime_r fills a local struct, so concurrent calls do not share a buffer.
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::filesystem::path base = file.string() + ".damaged-" + stamp;
  std::filesystem::path candidate = base;
  std::error_code error;
  // Counters start at 1, e.g. "...Z-1" then "...Z-2"; an error from exists counts as a free name.
  for (int counter = 1; std::filesystem::exists(candidate, error); ++counter) {
    candidate = base.string() + "-" + std::to_string(counter);
  }
  return candidate;
}

}  // namespace

std::optional<std::filesystem::path> moveDamagedFileAside(
    const std::filesystem::path& file, std::initializer_list<std::string_view> companionSuffixes) {
  std::error_code error;
  const std::filesystem::path aside = asideName(file);
  std::filesystem::rename(file, aside, error);
  // When the file itself cannot be renamed, companions are left untouched.
  if (error) return std::nullopt;
  for (const std::string_view suffix : companionSuffixes) {
    const std::filesystem::path companion = file.string() + std::string(suffix);
    // Missing companions are skipped, and a failed companion rename is ignored: the file's new
    // name is still returned.
    if (std::filesystem::exists(companion, error)) {
      std::filesystem::rename(companion, aside.string() + std::string(suffix), error);
    }
  }
  return aside;
}

std::optional<std::filesystem::path> keepDamagedFileAside(const std::filesystem::path& file,
                                                          std::string_view what) {
  const std::string named = "The " + std::string(what) + " " + file.string() + " is damaged";
  // Moved with no companion files.
  auto aside = moveDamagedFileAside(file);
  if (aside) {
    console::print(named + "; moved aside to " + aside->string());
  } else {
    console::print(named + " and could not be moved aside");
  }
  return aside;
}

}  // namespace platform
