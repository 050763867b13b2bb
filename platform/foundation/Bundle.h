#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A bundle of code and resources: the app's (the running program) or a framework's (a shared
// library of ours). The information dictionary comes from the build's version.
class Bundle {
 public:
  static const Bundle& main();
  // The bundle of the shared library or program whose code holds `address` (pass one of the
  // framework's own functions).
  static Bundle containing(const void* address);

  std::string shortVersion() const;      // "CFBundleShortVersionString"
  std::string buildVersion() const;      // "CFBundleVersion"
  std::string bundleIdentifier() const;  // "CFBundleIdentifier"
  // "CFBundleShortVersionString", "CFBundleVersion", "CFBundleIdentifier", "CFBundleName".
  std::optional<std::string> infoValue(const std::string& key) const;

  // The folder of the bundle's images: "assets/app" beside the program's folder for the main
  // bundle, "assets/<library>" beside the library's folder for a framework ("libcorvina.so"
  // reads "assets/corvina").
  const std::filesystem::path& assetCatalogue() const { return assetCatalogue_; }

 private:
  explicit Bundle(std::filesystem::path assetCatalogue)
      : assetCatalogue_(std::move(assetCatalogue)) {}

  std::filesystem::path assetCatalogue_;
};

}  // namespace platform
