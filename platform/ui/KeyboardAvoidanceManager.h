#pragma once

#include <string>

namespace platform::ui {

// Keeps the edited field clear of the keyboard and puts a toolbar with a done button above it.
// Headless there is no keyboard to avoid, so it holds the settings the app gives it.
class KeyboardAvoidanceManager {
 public:
  static KeyboardAvoidanceManager& shared();

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const std::string& toolbarDoneButtonText() const { return doneText_; }
  void setToolbarDoneButtonText(std::string text) { doneText_ = std::move(text); }

  void resetForTesting();

 private:
  bool enabled_ = false;
  std::string doneText_;
};

}  // namespace platform::ui
