#pragma once

#include <filesystem>
#include <vector>

namespace tallowmere {

// Copies of the store files for a diagnostics report, written into `folder` (made here), in
// which every configuration value whose key names a secret ("Secret", "Password" or "Token", in
// any case) is blanked; the stores themselves are not touched. A store that can't be copied and
// blanked is left out (and the report, which must carry every store, fails). The caller removes
// the folder once the report has gone.
std::vector<std::filesystem::path> reportStoreCopies(
    const std::vector<std::filesystem::path>& stores, const std::filesystem::path& folder);

}  // namespace tallowmere
