#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/PrivateFiles.h"  // writeFileAtomically

namespace platform {

// The whole content of a regular file, or nothing when it can't be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace platform
