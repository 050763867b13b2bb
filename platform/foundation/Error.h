#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform {

// A failure carried as a value: where it comes from (domain), a code within that domain, a text
// for people and free-form details.
struct Error {
  std::string domain;
  std::int64_t code = 0;
  std::string localizedDescription;
  std::map<std::string, std::string> userInfo;

  // One line naming domain, code, description and details, for logs.
  std::string debugDescription() const {
    std::string text = "Error Domain=" + domain + " Code=" + std::to_string(code) + " \"" +
                       localizedDescription + "\" UserInfo={";
    const char* separator = "";
    for (const auto& [key, value] : userInfo) {
      text += separator + key + "=" + value;
      separator = ", ";
    }
    return text + "}";
  }

  bool operator==(const Error&) const = default;
};

}  // namespace platform
