#pragma once

#include <string>
#include <string_view>

namespace platform::store {

// The comparison options of a predicate operator: `[c]`, `[d]`, `[cd]`.
struct FoldOptions {
  bool caseInsensitive = false;
  bool diacriticInsensitive = false;

  bool any() const { return caseInsensitive || diacriticInsensitive; }
  int bits() const { return (caseInsensitive ? 1 : 0) | (diacriticInsensitive ? 2 : 0); }
  static FoldOptions fromBits(int bits) { return {(bits & 1) != 0, (bits & 2) != 0}; }
};

// The form two texts are compared in under `options`: unchanged without options; case-folded
// for `[c]`; for `[d]` decomposed and without combining marks, else composed. Invalid UTF-8
// sequences fold to U+FFFD.
std::string foldText(std::string_view text, FoldOptions options);

}  // namespace platform::store
