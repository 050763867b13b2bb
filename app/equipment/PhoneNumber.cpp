/*
 * Builds the dialling address in one filtering pass and two checks: "(0) 12-3" gives "tel:0123",
 * while "+" alone gives nothing because it holds no digit.
 */
#include "app/equipment/PhoneNumber.h"

#include <algorithm>

namespace tallowmere {

std::optional<std::string> telephoneAddress(std::string_view shownNumber) {
  std::string number;
  for (const char c : shownNumber) {
    if (c != '(' && c != ')' && c != '-' && c != ' ') number.push_back(c);
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (std::none_of(number.begin(), number.end(), isDigit) ||
      !std::all_of(number.begin(), number.end(), [&](char c) { return isDigit(c) || c == '+'; })) {
    return std::nullopt;
  }
  return "tel:" + number;
}

}  // namespace tallowmere
