#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// The address that calls the number shown: "tel:" and the text without "(", ")", "-" and blanks,
// when what remains holds a digit and nothing but digits and "+"; nothing otherwise ("N/A",
// letters, other punctuation), so no caption or stray text is ever dialled.
std::optional<std::string> telephoneAddress(std::string_view shownNumber);

}  // namespace tallowmere
