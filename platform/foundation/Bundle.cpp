/*
 * Locates a bundle's asset folder from where its binary lies on disk, and answers information keys
 * from build constants. main finds the running program through /proc/self/exe once; containing
 * asks the dynamic loader which library holds an address.
 */
#include "platform/foundation/Bundle.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/foundation/BuildInfo.h"

namespace platform {
namespace {

// Built programs sit in bin/ and libraries in lib/, with the drawn assets in assets/ beside them.
std::filesystem::path assetsBeside(const std::filesystem::path& binary, const std::string& name) {
  // E.g. "/opt/t/bin/tallow" gives "/opt/t/assets/app".
  return binary.parent_path().parent_path() / "assets" / name;
}

std::filesystem::path runningProgram() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path here makes the main catalogue the relative "assets/app".
  return error ? std::filesystem::path() : program;
}

}  // namespace

const Bundle& Bundle::main() {
  static const Bundle bundle(assetsBeside(runningProgram(), "app"));
  return bundle;
}

Bundle Bundle::containing(const void* address) {
  Dl_info info{};
  // An address in no loaded object gives a bundle with an empty catalogue path.
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return Bundle({});
  const std::filesystem::path library = info.dli_fname;
  std::string name = library.filename().string();
  if (name.starts_with("lib")) name.erase(0, 3);
  // Strips "lib" and everything from the first dot, e.g. "libcorvina.so.1" gives "corvina".
  if (const auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return Bundle(assetsBeside(std::filesystem::absolute(library), name));
}

std::string Bundle::shortVersion() const { return build::kVersion; }
std::string Bundle::buildVersion() const { return build::kBuildNumber; }
std::string Bundle::bundleIdentifier() const { return build::kBundleIdentifier; }

std::optional<std::string> Bundle::infoValue(const std::string& key) const {
  if (key == "CFBundleShortVersionString") return shortVersion();
  if (key == "CFBundleVersion") return buildVersion();
  if (key == "CFBundleIdentifier") return bundleIdentifier();
  // The name is fixed rather than taken from the build information.
  if (key == "CFBundleName") return std::string("Tallowmere");
  return std::nullopt;
}

}  // namespace platform
