#include "platform/foundation/Bundle.h"

#include "platform/foundation/BuildInfo.h"

namespace platform {

const Bundle& Bundle::main() {
  static const Bundle bundle;
  return bundle;
}

std::string Bundle::shortVersion() const { return build::kVersion; }
std::string Bundle::buildVersion() const { return build::kBuildNumber; }
std::string Bundle::bundleIdentifier() const { return build::kBundleIdentifier; }

std::optional<std::string> Bundle::infoValue(const std::string& key) const {
  if (key == "CFBundleShortVersionString") return shortVersion();
  if (key == "CFBundleVersion") return buildVersion();
  if (key == "CFBundleIdentifier") return bundleIdentifier();
  if (key == "CFBundleName") return std::string("Tallowmere");
  return std::nullopt;
}

}  // namespace platform
