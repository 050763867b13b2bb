#pragma once
// What the app asks about the store's file itself, apart from what it holds.
#include <chrono>
#include <filesystem>

namespace platform::store {

// Whether SQLite finds the file to be no database or a damaged one, or the file or a companion
// is no file at all (a device, a pipe): only such a store may be replaced. A busy file, a locked
// one, a full or failing disk are no damage.
bool isDamagedStoreFile(const std::filesystem::path& file);

// How long stores opened afterwards wait for a file another connection or process holds;
// five seconds unless a test shortens it.
void setStoreBusyTimeoutForTesting(std::chrono::milliseconds timeout);

}  // namespace platform::store
