#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// What a reader sees of a page: its title and its text.
struct ReadablePage {
  std::string title;
  // Paragraphs and list items on lines of their own; runs of blanks as one; scripts, styles and
  // other unseen parts left out; control characters dropped.
  std::string text;
};

// Reads an HTML document in UTF-8 with libxml2's forgiving HTML parser (never from the network);
// what the document itself says of its charset is not heeded.
ReadablePage readableHTML(std::string_view html);
// A page that is not HTML, in UTF-8: plain text shown as it is (control characters dropped), no
// title.
ReadablePage readablePlainText(std::string_view text);

}  // namespace platform::web
