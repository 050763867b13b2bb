#pragma once

#include <memory>

#include "platform/ui/UITouch.h"

namespace platform::ui {

// Something that takes part in handling touches: views, their controllers, the application.
// What a responder does not handle goes to its next responder.
class UIResponder : public std::enable_shared_from_this<UIResponder> {
 public:
  virtual ~UIResponder() = default;

  virtual UIResponder* nextResponder() const { return nullptr; }

  virtual void touchesBegan(const UITouches& touches);
  virtual void touchesMoved(const UITouches& touches);
  virtual void touchesEnded(const UITouches& touches);
  virtual void touchesCancelled(const UITouches& touches);

  // Focus for typing, one responder per window.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }

  // Sent to each object an interface file made once all of them are made and connected.
  virtual void awakeFromNib() {}
};

}  // namespace platform::ui
