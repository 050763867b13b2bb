#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIView.h"

namespace platform::ui {

// Read-only text. Plain text takes the label's font, colour and alignment; attributed text
// carries its own, and setting either replaces the other. Touches pass through by default.
class UILabel : public UIView {
 public:
  explicit UILabel(CGRect frame = {});

  std::string_view className() const override { return "UILabel"; }

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text);
  // The attributed text, or the plain text with the label's attributes.
  std::optional<NSAttributedString> attributedText() const;
  void setAttributedText(std::optional<NSAttributedString> text);

  const UIFont& font() const { return font_; }
  void setFont(UIFont font);
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(UIColor color);
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(NSLineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  // How far a one-line label may shrink its font to fit its width, while adjusting is on.
  CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(CGFloat factor);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The font size shown after shrinking to fit.
  CGFloat actualFontSize() const;
  // The text as shown in the current bounds: broken into lines, truncated.
  TextLayout currentLayout() const;
  std::vector<std::string> displayedLines() const;
  bool isTruncated() const { return currentLayout().isTruncated(); }

  // One-line labels size to their whole text; others wrap at the given width.
  CGSize sizeThatFits(CGSize size) const override;
  CGSize intrinsicContentSize() const override;

  std::optional<std::string> displayedText() const override { return text_; }
  std::string debugDetails() const override;

 private:
  void textChanged();
  NSAttributedString shownText() const;
  // The text laid out with its fonts scaled to the given size of the label's font.
  TextLayout layoutAt(CGFloat size, CGFloat maxWidth, int lines) const;

  std::optional<std::string> text_;
  std::optional<NSAttributedString> attributedText_;
  UIFont font_ = UIFont::systemFont(UIFont::labelFontSize);
  UIColor textColor_ = UIColor::black();
  NSTextAlignment textAlignment_ = NSTextAlignment::natural;
  int numberOfLines_ = 1;
  NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
  bool adjustsFontSize_ = false;
  CGFloat minimumScaleFactor_ = 0;
  bool enabled_ = true;
};

}  // namespace platform::ui
