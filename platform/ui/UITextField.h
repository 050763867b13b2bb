#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"

namespace platform::ui {

class UITextField;

// What a text field asks before and tells after each step of editing. Held weakly by the field.
class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(UITextField& textField) {
    (void)textField;
    return true;
  }
  virtual void textFieldDidBeginEditing(UITextField& textField) { (void)textField; }
  virtual bool textFieldShouldEndEditing(UITextField& textField) {
    (void)textField;
    return true;
  }
  virtual void textFieldDidEndEditing(UITextField& textField) { (void)textField; }
  // Before typed, pasted or deleted text changes the field: `range` (in characters of the current
  // text) would become `replacement`. A refusal leaves the text as it is.
  virtual bool textFieldShouldChangeCharacters(UITextField& textField, NSRange range,
                                               const std::string& replacement) {
    (void)textField, (void)range, (void)replacement;
    return true;
  }
  virtual bool textFieldShouldClear(UITextField& textField) {
    (void)textField;
    return true;
  }
  virtual bool textFieldShouldReturn(UITextField& textField) {
    (void)textField;
    return true;
  }
};

// One line of editable text. A tap starts editing (should-begin, first responder of its window,
// did-begin, editingDidBegin); the keyboard's keys go through the delegate's should-change and,
// when accepted, change the text and send editingChanged; resigning ends editing (should-end,
// did-end, editingDidEnd). An input view takes the keyboard's place at the bottom of the window
// while the field is edited. Text set in code goes round the delegate and sends no events.
class UITextField : public UIControl {
 public:
  enum class BorderStyle { none, line, bezel, roundedRect };
  // When the clear button or a side view shows.
  enum class ViewMode { never, whileEditing, unlessEditing, always };

  static constexpr CGFloat defaultFontSize = 17;
  // The keyboard's height, for input views that have none of their own.
  static constexpr CGFloat defaultInputViewHeight = 216;

  explicit UITextField(CGRect frame = {});
  ~UITextField() override;

  std::string_view className() const override { return "UITextField"; }

  std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  // --- Content ---
  // Never absent once read: setting nothing leaves the empty text, as the platform's field does.
  std::optional<std::string> text() const { return text_; }
  void setText(std::optional<std::string> text);
  bool hasText() const { return !text_.empty(); }
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  // Also sets the attributed placeholder to the plain text.
  void setPlaceholder(std::optional<std::string> placeholder);
  const std::optional<NSAttributedString>& attributedPlaceholder() const {
    return attributedPlaceholder_;
  }
  // Also sets the placeholder to its string.
  void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);

  // --- Look ---
  const std::optional<UIFont>& font() const { return font_; }
  void setFont(std::optional<UIFont> font);
  const std::optional<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::optional<UIColor> color);
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle style);
  ViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(ViewMode mode) { clearButtonMode_ = mode; }
  bool isSecureTextEntry() const { return secureTextEntry_; }
  void setSecureTextEntry(bool secure);
  // The caret's colour; the tint colour when unset.
  const std::optional<UIColor>& insertionPointColor() const { return insertionPointColor_; }
  void setInsertionPointColor(std::optional<UIColor> color) { insertionPointColor_ = color; }

  // --- Side views, laid out in their rectangles while their mode shows them ---
  const std::shared_ptr<UIView>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<UIView> view);
  ViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(ViewMode mode);
  const std::shared_ptr<UIView>& rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<UIView> view);
  ViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(ViewMode mode);
  // The side views' places for the given bounds: at the edges, their own size, centred
  // vertically.
  virtual CGRect leftViewRect(CGRect bounds) const;
  virtual CGRect rightViewRect(CGRect bounds) const;

  // --- Editing ---
  const std::shared_ptr<UIView>& inputView() const { return inputView_; }
  void setInputView(std::shared_ptr<UIView> view);
  bool isEditing() const { return editing_; }
  bool isShowingInputView() const;
  bool isClearButtonShown() const;
  // In characters; a caret is an empty range.
  NSRange selectedRange() const { return selection_; }
  void setSelectedRange(NSRange range);

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // --- What the keyboard does while the field is edited; false when it is not edited or the
  // delegate refuses ---
  // Types or pastes `text` over the selection.
  bool insertText(std::string_view text);
  // Replaces a range, as autocorrection or a paste over a selection does.
  bool replaceCharacters(NSRange range, std::string_view text);
  // Removes the selection, or the character before the caret.
  bool deleteBackward();
  // The clear button: starts editing first when needed, asks should-clear, empties the text.
  bool tapClearButton();
  // The return key: asks should-return, then sends editingDidEndOnExit.
  bool pressReturn();

  void touchesEnded(const UITouches& touches) override;
  void layoutSubviews() override;
  std::optional<std::string> displayedText() const override;
  std::string debugDetails() const override;

 protected:
  void didMoveToWindow() override;

 private:
  bool modeShows(ViewMode mode) const;
  void placeSideView(const std::shared_ptr<UIView>& view, ViewMode mode, CGRect frame);
  void takeSideView(std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view);
  // Ends editing without asking the delegate, as when the field leaves its window.
  void finishEditing();
  void showInputView(bool show);
  std::string shownText() const;

  std::weak_ptr<UITextFieldDelegate> delegate_;
  std::string text_;
  std::optional<std::string> placeholder_;
  std::optional<NSAttributedString> attributedPlaceholder_;
  std::optional<UIFont> font_;
  std::optional<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::natural;
  BorderStyle borderStyle_ = BorderStyle::none;
  ViewMode clearButtonMode_ = ViewMode::never;
  bool secureTextEntry_ = false;
  std::optional<UIColor> insertionPointColor_;
  std::shared_ptr<UIView> leftView_;
  ViewMode leftViewMode_ = ViewMode::never;
  std::shared_ptr<UIView> rightView_;
  ViewMode rightViewMode_ = ViewMode::never;
  std::shared_ptr<UIView> inputView_;
  bool editing_ = false;
  NSRange selection_;
};

}  // namespace platform::ui
