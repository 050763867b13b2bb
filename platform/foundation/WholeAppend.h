#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Appends `data` to `file` whole, creating it (0600) when missing: a write cut short is
// continued, and one that fails part way is taken back, so no part of `data` stays. A device or
// a pipe in the file's place is never written: it is moved aside first and said on the console,
// and a new file takes its place. Returns the failure's description ("Couldn't open|write|close
// \"<file>\": <reason>"), nothing on success.
std::optional<std::string> appendWhole(const std::filesystem::path& file, std::string_view data);

}  // namespace platform
