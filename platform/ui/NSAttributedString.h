#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/NSTextAlignment.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

namespace platform::ui {

// A range of characters (see Utf8.h: characters, not bytes).
struct NSRange {
  static constexpr std::size_t notFound = static_cast<std::size_t>(-1);
  std::size_t location = 0;
  std::size_t length = 0;
  std::size_t end() const { return location + length; }
  bool operator==(const NSRange&) const = default;
};

// The attributes a stretch of text can carry; an absent one is not set.
struct TextAttributes {
  std::optional<UIColor> foregroundColor{};
  std::optional<UIColor> backgroundColor{};
  std::optional<UIFont> font{};
  // The paragraph style's alignment.
  std::optional<NSTextAlignment> alignment{};

  // These attributes with every attribute that `other` sets taken from it.
  TextAttributes mergedWith(const TextAttributes& other) const;
  bool operator==(const TextAttributes&) const = default;
};

// Text with attributes over ranges. A value: copies are independent, and the mutable form is the
// same type.
class NSAttributedString {
 public:
  struct Run {
    NSRange range;
    TextAttributes attributes;
    bool operator==(const Run&) const = default;
  };

  NSAttributedString() = default;
  explicit NSAttributedString(std::string text, TextAttributes attributes = {});

  const std::string& string() const { return text_; }
  // In characters.
  std::size_t length() const;
  // Consecutive runs that cover the whole text; neighbours differ in their attributes.
  const std::vector<Run>& runs() const { return runs_; }
  // Attributes at a character index; empty past the end.
  TextAttributes attributes(std::size_t index) const;

  // Sets the given attributes over the range, keeping the others (clamped to the text).
  void addAttributes(const TextAttributes& attributes, NSRange range);
  // Replaces all attributes over the range.
  void setAttributes(const TextAttributes& attributes, NSRange range);
  void append(const NSAttributedString& other);
  NSAttributedString attributedSubstring(NSRange range) const;
  // First occurrence of `text`, or {notFound, 0}.
  NSRange rangeOf(std::string_view text) const;

  bool operator==(const NSAttributedString&) const = default;

 private:
  template <class Change>
  void changeAttributes(NSRange range, Change change);
  void coalesce();

  std::string text_;
  std::vector<Run> runs_;
};

using NSMutableAttributedString = NSAttributedString;

}  // namespace platform::ui
