/*
 * Marks the first case-insensitive match of a search string in a text with a yellow background;
 * the whole text comes back unmarked when nothing matches.
 */
#include "app/ui/SearchHighlight.h"

#include "platform/text/CaseMapping.h"

namespace tallowmere {

platform::ui::NSAttributedString highlightedText(const std::string& text,
                                                 const std::string& searchText) {
  platform::ui::NSAttributedString highlighted(text);
  if (const auto found = platform::text::caseInsensitiveRange(text, searchText)) {
    platform::ui::TextAttributes yellow;
    yellow.backgroundColor = platform::ui::UIColor::yellow();
    highlighted.addAttributes(yellow, {found->location, found->length});
  }
  return highlighted;
}

}  // namespace tallowmere
