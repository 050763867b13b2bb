#pragma once

#include <string>
#include <vector>

#include "platform/ui/NSAttributedString.h"

namespace platform::ui {

// Breaks text into lines the way a label shows it: at line ends, then at the width (by words or
// by characters), at most `numberOfLines` lines (0: no limit), the last one truncated with "…"
// by the break mode. Measures with textMetrics(); a run without a font uses `font`.
class TextLayout {
 public:
  struct Line {
    std::string text;  // what shows, with "…" where text was cut
    NSRange range;     // the characters of the source that show on this line
    CGFloat width = 0;
    CGFloat height = 0;
  };

  // `maxWidth` <= 0 means no limit.
  TextLayout(const NSAttributedString& text, const UIFont& font, CGFloat maxWidth,
             int numberOfLines, NSLineBreakMode lineBreakMode);

  const std::vector<Line>& lines() const { return lines_; }
  // Widest line by total height; zero for empty text.
  CGSize size() const;
  bool isTruncated() const { return truncated_; }

 private:
  std::vector<Line> lines_;
  bool truncated_ = false;
};

}  // namespace platform::ui
