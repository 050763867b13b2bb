#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Text as it may reach a terminal (the front end's screens and messages, printed lines): control
// characters show as visible pictures (C0 as U+2400..U+241F, DEL as U+2421, C1 as U+FFFD) and
// bytes that are no UTF-8 as U+FFFD, so text from outside can never move the cursor, retitle the
// window or start an escape sequence. Line breaks and tabs stay, unless the text must keep to one
// line (a quoted value in a list): then they show as pictures too.
enum class LineBreaks { keep, show };
std::string visibleText(std::string_view text, LineBreaks lineBreaks = LineBreaks::keep);

}  // namespace platform::text
