#pragma once

#include <functional>
#include <string_view>

namespace platform::console {

// Writes text and a line feed to stdout, one whole line at a time across threads.
void print(std::string_view line);

// While a capture is set, lines go to it instead of stdout; an empty function restores stdout.
void setCaptureForTesting(std::function<void(std::string_view)> capture);

// Hands every line printed to `observer` too, on the printing thread, after it is written; an
// empty function removes it. A front end that redraws the terminal shows them again with it.
void setObserver(std::function<void(std::string_view)> observer);

}  // namespace platform::console
