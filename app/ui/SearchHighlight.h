#pragma once

#include <string>

#include "platform/ui/NSAttributedString.h"

namespace tallowmere {

// `text` with a yellow background over the first occurrence of `searchText`, letters compared
// without regard to case; nothing is marked when the search text is empty or does not occur.
platform::ui::NSAttributedString highlightedText(const std::string& text,
                                                 const std::string& searchText);

}  // namespace tallowmere
