/*
 * Renders a list of strings as one bracketed, comma-separated line, with each item quoted and
 * escaped byte by byte.
 */
#include "platform/text/ListText.h"

#include <cstdio>

namespace platform::text {

std::string listText(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += '"';
    for (const unsigned char c : items[i]) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case 0:
          out += "\\0";
          break;
        default:
          if (c < 0x20 || c == 0x7f) {
            char escaped[12];
            std::snprintf(escaped, sizeof escaped, "\\u{%x}", c);
            out += escaped;
          } else {
            out += static_cast<char>(c);
          }
      }
    }
    out += '"';
  }
  // An empty list gives "[]".
  return out + "]";
}

}  // namespace platform::text
