/*
 * Case-insensitive text comparisons and apostrophe undoubling for the look-ups, all working byte
 * by byte over string views.
 */
#include "devserver/TextMatch.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tallowmere::devserver {

namespace {

// Casts to unsigned char first, because passing a negative char to std::tolower is undefined.
bool sameLetter(char left, char right) {
  return std::tolower(static_cast<unsigned char>(left)) ==
         std::tolower(static_cast<unsigned char>(right));
}

}  // namespace

// The four-iterator std::equal also compares lengths, so "ab" against "ABC" is false.
bool sameTextIgnoringCase(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), sameLetter);
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) != text.end();
}

// Keeps the first apostrophe of each pair and skips the second: "O''Brien" gives "O'Brien", a lone
// "'" stays, and "'''" gives "''".
std::string undoubledApostrophes(std::string_view text) {
  std::string result;
  for (std::size_t index = 0; index < text.size(); ++index) {
    result += text[index];
    if (text[index] == '\'' && index + 1 < text.size() && text[index + 1] == '\'') ++index;
  }
  return result;
}

}  // namespace tallowmere::devserver
