#pragma once
// Reading a file the app keeps in its home, which a person may have replaced by anything: a
// device or a pipe is never opened for reading, and no read goes past a bound.
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Far above any file the app keeps; a larger one is not one of them.
inline constexpr std::size_t keptFileLimit = 16 << 20;

struct KeptFile {
  enum class Outcome {
    read,
    missing,
    notAFile,  // a device, a pipe...
    tooLarge,
    failed,  // there, but it couldn't be read (a folder, no permission, an I/O error)
  };
  Outcome outcome = Outcome::missing;
  std::string content;  // the whole file, when read

  // There, but it can never be what was kept: it may be moved aside.
  bool damaged() const { return outcome == Outcome::notAFile || outcome == Outcome::tooLarge; }
};

// Whether something that is neither a regular file nor a folder stands at `path` (a device, a
// pipe, a socket), symbolic links followed: opening it may block or do something.
bool isNotAFile(const std::filesystem::path& path);

// The whole regular file at `path`, symbolic links followed, when it holds at most `limit` bytes.
KeptFile readKeptFile(const std::filesystem::path& path, std::size_t limit = keptFileLimit);

}  // namespace platform
