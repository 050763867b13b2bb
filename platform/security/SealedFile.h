#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::security {

// A file whose whole content is sealed (authenticated encryption, libsodium secretbox) with a
// random key kept in a second file. Both files are written atomically with mode 0600.
class SealedFile {
 public:
  enum class Status { ok, missing, unreadable, writeFailed };

  SealedFile(std::filesystem::path file, std::filesystem::path keyFile);

  // The plain content; `missing` when no sealed file exists; `unreadable` when it exists but
  // can't be opened with the key (damaged, or the key is gone).
  Status open(std::string& plaintext) const;
  // Seals plaintext into the file, creating the key first when there is no usable one.
  Status seal(std::string_view plaintext) const;

 private:
  std::filesystem::path file_;
  std::filesystem::path keyFile_;
};

// Overwrites the characters of text before it is released.
void wipe(std::string& text);

}  // namespace platform::security
