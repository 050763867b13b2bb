#pragma once
// Text comparisons of the look-ups: ASCII letters compared without regard to case.
#include <string>
#include <string_view>

namespace tallowmere::devserver {

bool sameTextIgnoringCase(std::string_view left, std::string_view right);
// An empty `part` is contained in every text.
bool containsIgnoringCase(std::string_view text, std::string_view part);
// The app doubles every apostrophe of a typed model or customer name, as for an SQL literal;
// this undoes it.
std::string undoubledApostrophes(std::string_view text);

}  // namespace tallowmere::devserver
