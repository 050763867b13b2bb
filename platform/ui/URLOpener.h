#pragma once

#include <string>

namespace platform::ui {

// Starts `program` with `url` as its only argument (no shell, so nothing in the URL is
// interpreted) and does not wait for it. Answers whether the program started.
bool openURLWithProgram(const std::string& program, const std::string& url);

}  // namespace platform::ui
