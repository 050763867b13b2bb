#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tests {

// A mail as an independent MIME parser (GMime) reads it back.
struct ReadPart {
  std::string mimeType;     // "application/json"
  std::string charset;      // of text parts
  std::string disposition;  // "attachment", or "" for the body
  std::string fileName;     // decoded
  std::string content;      // transfer encoding undone
};

struct ReadMail {
  std::string from;
  std::vector<std::string> to;
  std::string subject;  // decoded
  std::chrono::system_clock::time_point date;
  std::string messageId;
  std::string mimeType;  // of the top part
  std::vector<ReadPart> parts;
};

std::optional<ReadMail> readMail(const std::filesystem::path& eml);

// The files in `folder` (none when it is missing), for finding written mail.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder);

}  // namespace tests
