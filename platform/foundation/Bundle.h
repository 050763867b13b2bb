#pragma once

#include <optional>
#include <string>

namespace platform {

// The app's information dictionary, filled from the build's version.
class Bundle {
 public:
  static const Bundle& main();

  std::string shortVersion() const;      // "CFBundleShortVersionString"
  std::string buildVersion() const;      // "CFBundleVersion"
  std::string bundleIdentifier() const;  // "CFBundleIdentifier"
  // "CFBundleShortVersionString", "CFBundleVersion", "CFBundleIdentifier", "CFBundleName".
  std::optional<std::string> infoValue(const std::string& key) const;

 private:
  Bundle() = default;
};

}  // namespace platform
