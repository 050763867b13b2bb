/*
 * Keeps one line of text with a caret or selection range counted in UTF-8 characters, not bytes,
 * and converts to byte offsets only when splicing. Editing is a state entered through
 * becomeFirstResponder and left through resignFirstResponder or finishEditing. The keyboard
 * operations refuse unless editing, ask the weakly held delegate, then change the text and send
 * control events. While editing, the input view sits along the bottom of the window and is
 * reported to the keyboard avoidance manager. Each layout adds, places or removes the side views
 * by their mode and the editing state.
 */
#include "platform/ui/UITextField.h"

#include <algorithm>

#include "platform/ui/KeyboardAvoidanceManager.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

// Secure text is shown as one of these per character.
constexpr std::string_view bullet = "\u2022";

}  // namespace

UITextField::UITextField(CGRect frame)
    : UIControl(frame), font_(UIFont::systemFont(defaultFontSize)) {}

UITextField::~UITextField() {
  // The input view is a subview of the window, not of the field, so it is taken out here or it
  // would stay on screen.
  if (inputView_) inputView_->removeFromSuperview();
}

// --- Content ---

void UITextField::setText(std::optional<std::string> text) {
  // Absent text is stored as empty, and the caret goes to the end in characters: "héllo" puts it
  // at 5 although it takes 6 bytes.
  text_ = std::move(text).value_or("");
  selection_ = {utf8::characterCount(text_), 0};
  setNeedsDisplay();
  // No delegate question and no control event, unlike replaceCharacters.
  LayoutEngine::contentChanged(*this);
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
  placeholder_ = std::move(placeholder);
  attributedPlaceholder_.reset();
  // The attributed placeholder always mirrors the plain one, and is reset when the plain one is
  // absent.
  if (placeholder_) attributedPlaceholder_ = NSAttributedString(*placeholder_);
  setNeedsDisplay();
  LayoutEngine::contentChanged(*this);
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
  attributedPlaceholder_ = std::move(placeholder);
  placeholder_.reset();
  // Keeps the pair in step the other way; unlike setPlaceholder, this sends no content-changed
  // notice.
  if (attributedPlaceholder_) placeholder_ = attributedPlaceholder_->string();
  setNeedsDisplay();
}

// --- Look ---

void UITextField::setFont(std::optional<UIFont> font) {
  font_ = std::move(font);
  setNeedsDisplay();
  LayoutEngine::contentChanged(*this);
}

void UITextField::setTextColor(std::optional<UIColor> color) {
  textColor_ = color;
  setNeedsDisplay();
}

void UITextField::setBorderStyle(BorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
  LayoutEngine::contentChanged(*this);
}

void UITextField::setSecureTextEntry(bool secure) {
  secureTextEntry_ = secure;
  setNeedsDisplay();
}

// --- Side views ---

void UITextField::takeSideView(std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view) {
  // Setting the same view again does nothing, so it is not removed and re-added.
  if (slot == view) return;
  // The old view is removed only while it is still this field's subview; one moved elsewhere is
  // left where it is.
  if (slot && slot->superview().get() == this) slot->removeFromSuperview();
  slot = std::move(view);
  // The new view is added by placeSideView on the next layout, not here.
  setNeedsLayout();
}

void UITextField::setLeftView(std::shared_ptr<UIView> view) { takeSideView(leftView_, view); }

void UITextField::setRightView(std::shared_ptr<UIView> view) { takeSideView(rightView_, view); }

void UITextField::setLeftViewMode(ViewMode mode) {
  leftViewMode_ = mode;
  setNeedsLayout();
}

void UITextField::setRightViewMode(ViewMode mode) {
  rightViewMode_ = mode;
  setNeedsLayout();
}

CGRect UITextField::leftViewRect(CGRect bounds) const {
  if (!leftView_) return {};
  CGSize size = leftView_->frame().size;
  // Centred vertically: bounds at minY 0 and 30 tall with a 20-tall view give y 5.
  return {bounds.minX(), bounds.minY() + (bounds.height() - size.height) / 2, size.width,
          size.height};
}

CGRect UITextField::rightViewRect(CGRect bounds) const {
  if (!rightView_) return {};
  CGSize size = rightView_->frame().size;
  return {bounds.maxX() - size.width, bounds.minY() + (bounds.height() - size.height) / 2,
          size.width, size.height};
}

bool UITextField::modeShows(ViewMode mode) const {
  switch (mode) {
    case ViewMode::never:
      return false;
    case ViewMode::whileEditing:
      return editing_;
    case ViewMode::unlessEditing:
      return !editing_;
    case ViewMode::always:
      return true;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

void UITextField::placeSideView(const std::shared_ptr<UIView>& view, ViewMode mode, CGRect frame) {
  if (!view) return;
  if (!modeShows(mode)) {
    if (view->superview().get() == this) view->removeFromSuperview();
    return;
  }
  // Added only when not already a subview, so repeated layouts just move it.
  if (view->superview().get() != this) addSubview(view);
  view->setFrame(frame);
}

void UITextField::layoutSubviews() {
  UIControl::layoutSubviews();
  placeSideView(leftView_, leftViewMode_, leftViewRect(bounds()));
  placeSideView(rightView_, rightViewMode_, rightViewRect(bounds()));
}

// --- Editing ---

void UITextField::setInputView(std::shared_ptr<UIView> view) {
  if (view == inputView_) return;
  // A shown input view is taken down before the swap and the new one put up after, so the old one
  // never stays in the window; when not shown the new view is only stored.
  bool shown = isShowingInputView();
  if (shown) showInputView(false);
  inputView_ = std::move(view);
  if (shown) showInputView(true);
}

bool UITextField::isShowingInputView() const {
  return editing_ && inputView_ && inputView_->window() != nullptr;
}

bool UITextField::isClearButtonShown() const {
  // The clear button needs text, an enabled field and its mode, so with whileEditing it hides
  // whenever the field is not edited.
  return !text_.empty() && isEnabled() && modeShows(clearButtonMode_);
}

void UITextField::setSelectedRange(NSRange range) {
  std::size_t length = utf8::characterCount(text_);
  // Clamped to the text: with 5 characters, {7,3} becomes {5,0} and {2,10} becomes {2,3}.
  range.location = std::min(range.location, length);
  range.length = std::min(range.length, length - range.location);
  selection_ = range;
}

void UITextField::showInputView(bool show) {
  if (!inputView_) return;
  if (!show) {
    if (inputView_->window() != nullptr) inputView_->removeFromSuperview();
    // The manager is told even when the view was not in a window.
    KeyboardAvoidanceManager::shared().inputViewHidden(*this);
    return;
  }
  UIWindow* window = this->window();
  // Without a window the field can be editing with no input view shown.
  if (window == nullptr) return;
  CGFloat height = inputView_->frame().size.height;
  // A view with no height gets the keyboard's: in a window 480 tall it is placed at y 264, 216
  // tall.
  if (height <= 0) height = defaultInputViewHeight;
  CGRect area = window->bounds();
  inputView_->setFrame({area.minX(), area.maxY() - height, area.width(), height});
  window->addSubview(inputView_);
  KeyboardAvoidanceManager::shared().inputViewShown(*this, *inputView_);
}

bool UITextField::canBecomeFirstResponder() const { return isEnabled(); }

bool UITextField::becomeFirstResponder() {
  // Already editing: succeeds again without delegate calls or events.
  if (editing_ && isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || window() == nullptr) return false;
  // A shared reference to the field is held across the delegate calls and events below.
  auto keepAlive = sharedView();
  if (auto delegate = this->delegate(); delegate && !delegate->textFieldShouldBeginEditing(*this)) {
    return false;
  }
  // If the base responder refuses after the delegate agreed, editing does not start and no
  // did-begin is sent.
  if (!UIControl::becomeFirstResponder()) return false;
  editing_ = true;
  // The caret moves to the end each time editing begins.
  selection_ = {utf8::characterCount(text_), 0};
  showInputView(true);
  setNeedsLayout();
  if (auto delegate = this->delegate()) delegate->textFieldDidBeginEditing(*this);
  sendActions(editingDidBegin);
  return true;
}

bool UITextField::resignFirstResponder() {
  // A field that is not edited resigns without asking the delegate.
  if (!editing_) return UIControl::resignFirstResponder();
  auto keepAlive = sharedView();
  if (auto delegate = this->delegate(); delegate && !delegate->textFieldShouldEndEditing(*this)) {
    return false;
  }
  // The base result is ignored: once the delegate agrees, editing ends regardless.
  UIControl::resignFirstResponder();
  finishEditing();
  return true;
}

void UITextField::finishEditing() {
  editing_ = false;
  showInputView(false);
  setNeedsLayout();
  if (auto delegate = this->delegate()) delegate->textFieldDidEndEditing(*this);
  sendActions(editingDidEnd);
}

void UITextField::didMoveToWindow() {
  // Leaving the window ends editing without asking should-end, though did-end and editingDidEnd
  // are still sent.
  if (window() == nullptr && editing_) {
    auto keepAlive = sharedView();
    finishEditing();
  }
}

bool UITextField::replaceCharacters(NSRange range, std::string_view text) {
  if (!editing_) return false;
  std::size_t length = utf8::characterCount(text_);
  // A start past the end refuses; an overlong length is cut at the end, so with 5 characters {3,9}
  // becomes {3,2}.
  if (range.location > length) return false;
  range.length = std::min(range.length, length - range.location);
  auto keepAlive = sharedView();
  std::string replacement(text);
  if (auto delegate = this->delegate();
      delegate && !delegate->textFieldShouldChangeCharacters(*this, range, replacement)) {
    return false;
  }
  // Character positions become byte offsets here: in "héllo", {1,1} covers bytes 1 to 3.
  std::size_t from = utf8::byteOffset(text_, range.location);
  std::size_t to = utf8::byteOffset(text_, range.end());
  text_.replace(from, to - from, replacement);
  // The caret lands after the inserted text: replacing {1,1} with "ab" puts it at 3.
  selection_ = {range.location + utf8::characterCount(replacement), 0};
  setNeedsDisplay();
  sendActions(editingChanged);
  return true;
}

bool UITextField::insertText(std::string_view text) { return replaceCharacters(selection_, text); }

bool UITextField::deleteBackward() {
  if (!editing_) return false;
  NSRange range = selection_;
  // With nothing selected the character before the caret is removed; at position 0 there is none.
  if (range.length == 0) {
    if (range.location == 0) return false;
    range = {range.location - 1, 1};
  }
  return replaceCharacters(range, "");
}

bool UITextField::tapClearButton() {
  if (!isClearButtonShown()) return false;
  // A field not being edited starts editing first, so should-begin runs before should-clear; a
  // refusal from either leaves the text.
  if (!editing_ && !becomeFirstResponder()) return false;
  auto keepAlive = sharedView();
  if (auto delegate = this->delegate(); delegate && !delegate->textFieldShouldClear(*this)) {
    return false;
  }
  text_.clear();
  // Unlike replaceCharacters, clearing asks no should-change question.
  selection_ = {};
  setNeedsDisplay();
  sendActions(editingChanged);
  return true;
}

bool UITextField::pressReturn() {
  if (!editing_) return false;
  auto keepAlive = sharedView();
  if (auto delegate = this->delegate(); delegate && !delegate->textFieldShouldReturn(*this)) {
    return false;
  }
  // Editing is not ended here; what follows is up to the targets of editingDidEndOnExit.
  sendActions(editingDidEndOnExit);
  return true;
}

void UITextField::touchesEnded(const UITouches& touches) {
  // Tracking is read before the base handler runs; only a tracked touch lifted inside the bounds
  // starts editing.
  bool wasTracking = isTracking();
  UIControl::touchesEnded(touches);
  if (!wasTracking || touches.empty()) return;
  if (bounds().contains(touches.front()->location(this))) becomeFirstResponder();
}

// --- Showing ---

std::string UITextField::shownText() const {
  if (!secureTextEntry_) return text_;
  std::string dots;
  // One bullet per character, not per byte: "héllo" gives five.
  for (std::size_t i = utf8::characterCount(text_); i > 0; --i) dots += bullet;
  return dots;
}

std::optional<std::string> UITextField::displayedText() const {
  // Empty text reports nothing rather than an empty string, even when secure.
  if (text_.empty()) return std::nullopt;
  return shownText();
}

std::string UITextField::debugDetails() const {
  std::string details;
  if (!text_.empty()) {
    // Secure text appears here as bullets, never as its characters.
    details = "text=\"" + shownText() + "\"";
  } else if (placeholder_) {
    details = "placeholder=\"" + *placeholder_ + "\"";
  }
  if (editing_) details += details.empty() ? "editing" : " editing";
  return details;
}

}  // namespace platform::ui
