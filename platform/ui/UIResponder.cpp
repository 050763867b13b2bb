/*
 * Each default touch handler passes the touches unchanged to the next responder, so an event that
 * no responder overrides climbs the chain until nextResponder returns null.
 */
#include "platform/ui/UIResponder.h"

namespace platform::ui {

void UIResponder::touchesBegan(const UITouches& touches) {
  if (auto* next = nextResponder()) next->touchesBegan(touches);
}

void UIResponder::touchesMoved(const UITouches& touches) {
  if (auto* next = nextResponder()) next->touchesMoved(touches);
}

void UIResponder::touchesEnded(const UITouches& touches) {
  if (auto* next = nextResponder()) next->touchesEnded(touches);
}

void UIResponder::touchesCancelled(const UITouches& touches) {
  if (auto* next = nextResponder()) next->touchesCancelled(touches);
}

}  // namespace platform::ui
