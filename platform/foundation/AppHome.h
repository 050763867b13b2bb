#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// The one folder under which the app keeps everything, and its fixed sub-folders.
// Until configure() is called, the first accessor configures the default home (resolve(nullopt)).
class AppHome {
 public:
  static AppHome& shared();

  // --home value if given, else $TALLOWMERE_HOME, else $XDG_DATA_HOME/tallowmere, else
  // ~/.local/share/tallowmere. Empty values count as unset; a relative XDG_DATA_HOME is ignored
  // (the XDG rule); the result is absolute.
  static std::filesystem::path resolve(const std::optional<std::string>& homeArg);

  // Uses root as the home and creates it and its sub-folders; folders it creates get mode 0700.
  // Returns false when a folder could not be created (the home is switched all the same).
  bool configure(const std::filesystem::path& root);

  std::filesystem::path root();
  std::filesystem::path documents();
  std::filesystem::path applicationSupport();
  std::filesystem::path preferences();
  std::filesystem::path caches();
  std::filesystem::path tmp();

 private:
  AppHome() = default;
  std::filesystem::path configuredRoot();

  std::mutex mutex_;
  std::filesystem::path root_;
};

}  // namespace platform
