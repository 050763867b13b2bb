#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class UIButton;
class UIScrollView;
class UITextField;
class UIView;

// Keeps the edited field clear of what takes the keyboard's place and puts a toolbar with a done
// button above it. Headless there is no keyboard, but an input view (a picker) sits at the
// window's bottom while its field is edited: with the manager enabled, the field's scroll view
// lets it scroll up above the toolbar and the picker, and done ends the editing.
class KeyboardAvoidanceManager {
 public:
  static KeyboardAvoidanceManager& shared();
  // The toolbar's height above an input view.
  static constexpr CGFloat toolbarHeight = 44;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // "Done" while the app sets none.
  const std::string& toolbarDoneButtonText() const { return doneText_; }
  void setToolbarDoneButtonText(std::string text) { doneText_ = std::move(text); }

  // A text field's input view came up in its window, or went.
  void inputViewShown(UITextField& field, const UIView& inputView);
  void inputViewHidden(UITextField& field);
  // The toolbar while it shows.
  std::shared_ptr<UIView> toolbar() const;

  void resetForTesting();

 private:
  void raise(UITextField& field, CGFloat obstructedTop);
  void lower();

  bool enabled_ = false;
  std::string doneText_;
  std::shared_ptr<UIView> toolbar_;
  std::weak_ptr<UIScrollView> raised_;
  UIEdgeInsets insetBefore_;
};

}  // namespace platform::ui
