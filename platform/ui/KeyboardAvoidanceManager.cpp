#include "platform/ui/KeyboardAvoidanceManager.h"

namespace platform::ui {

KeyboardAvoidanceManager& KeyboardAvoidanceManager::shared() {
  static KeyboardAvoidanceManager manager;
  return manager;
}

void KeyboardAvoidanceManager::resetForTesting() { *this = KeyboardAvoidanceManager(); }

}  // namespace platform::ui
