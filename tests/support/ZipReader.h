#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace tests {

// Entry name -> contents of a zip archive, read back with libzip; folders map to "".
// nullopt when the archive can't be opened or an entry can't be read.
using ZipEntries = std::map<std::string, std::string>;
std::optional<ZipEntries> readZip(const std::filesystem::path& archive);
std::optional<ZipEntries> readZip(std::span<const std::uint8_t> archive);

}  // namespace tests
