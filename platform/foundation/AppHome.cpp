/*
 * Chooses and holds the folder the app keeps its data under. resolve only computes a path.
 * configure stores it in root_ under mutex_, then creates the fixed sub-folders outside the lock.
 * Every accessor goes through configuredRoot, which configures the default home on first use when
 * nothing was configured. Accessors build paths from the root each time without checking that the
 * folders exist.
 */
#include "platform/foundation/AppHome.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, just like a missing one.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

fs::path userHome() {
  // $HOME first, then the password database entry, and the temporary folder as a last resort.
  if (auto home = environment("HOME")) return *home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return fs::temp_directory_path();
}

// Creates path and any missing parents, each with mode 0700; existing folders keep their mode.
bool createPrivateFolders(const fs::path& path) {
  fs::path built;
  // Walks the path one component at a time, e.g. "/a/b" tries "/", "/a", "/a/b"; folders that
  // already exist fail with EEXIST and are left as they are.
  for (const auto& part : path) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) == 0) continue;
    if (errno != EEXIST) return false;
  }
  std::error_code error;
  // EEXIST is also reported for a file in the way, so the final check makes sure a folder really
  // stands there.
  return fs::is_directory(path, error);
}

const fs::path kDocuments = "Documents";
const fs::path kApplicationSupport = fs::path("Library") / "Application Support";
const fs::path kPreferences = fs::path("Library") / "Preferences";
const fs::path kCaches = fs::path("Library") / "Caches";
const fs::path kTmp = "tmp";

}  // namespace

AppHome& AppHome::shared() {
  static AppHome home;
  return home;
}

fs::path AppHome::resolve(const std::optional<std::string>& homeArg) {
  fs::path chosen;
  if (homeArg && !homeArg->empty()) {
    chosen = *homeArg;
  } else if (auto home = environment("TALLOWMERE_HOME")) {
    chosen = *home;
  } else if (auto data = environment("XDG_DATA_HOME"); data && fs::path(*data).is_absolute()) {
    chosen = fs::path(*data) / "tallowmere";
  } else {
    chosen = userHome() / ".local" / "share" / "tallowmere";
  }
  std::error_code error;
  fs::path absolute = fs::absolute(chosen, error);
  // When absolute() fails, the chosen path is normalised as it is; lexically_normal turns
  // "/x/./y/../z" into "/x/z".
  return (error ? chosen : absolute).lexically_normal();
}

bool AppHome::configure(const fs::path& root) {
  {
    std::lock_guard lock(mutex_);
    root_ = root;
  }
  bool created = true;
  for (const auto& folder : {kDocuments, kApplicationSupport, kPreferences, kCaches, kTmp})
    created = createPrivateFolders(root / folder) && created;
  return created;
}

fs::path AppHome::configuredRoot() {
  fs::path current;
  {
    std::lock_guard lock(mutex_);
    current = root_;
  }
  if (!current.empty()) return current;
  current = resolve(std::nullopt);
  // The result of configure is ignored here: the path is returned even when folders could not be
  // created.
  configure(current);
  return current;
}

fs::path AppHome::root() { return configuredRoot(); }
fs::path AppHome::documents() { return configuredRoot() / kDocuments; }
fs::path AppHome::applicationSupport() { return configuredRoot() / kApplicationSupport; }
fs::path AppHome::preferences() { return configuredRoot() / kPreferences; }
fs::path AppHome::caches() { return configuredRoot() / kCaches; }
fs::path AppHome::tmp() { return configuredRoot() / kTmp; }

}  // namespace platform
