#pragma once

#include <filesystem>

namespace platform {

// An advisory lock (flock) on a lock file, held until the object goes. It serialises the
// writers of a shared file across processes, and across threads since each lock opens the file
// anew. Waits while another holder has it.
class FileLock {
 public:
  enum class Mode { shared, exclusive };

  // Creates the lock file (mode 0600) when missing. held() is false when it can't be opened.
  FileLock(const std::filesystem::path& lockFile, Mode mode);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace platform
