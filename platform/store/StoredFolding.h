#pragma once

#include <string>
#include <vector>

#include "platform/store/TextFolding.h"

namespace platform::store {

// Text attributes that stores keep folded beside their value, so that `[cd]` comparisons read
// the folded copy instead of folding every row at every fetch. Declared before a store of the
// entity opens; opening adds the copies (made from the rows already stored), saving keeps them
// current. Safe from any thread.
void keepFoldedText(const std::string& entity, const std::vector<std::string>& attributes);
bool keepsFoldedText(const std::string& entity, const std::string& attribute);

// The column of an attribute's folded copy, and the options it is folded with.
std::string foldedColumnName(const std::string& attribute);
inline constexpr FoldOptions kStoredFolding{true, true};

}  // namespace platform::store
