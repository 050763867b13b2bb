/*
 * Wraps launching and app events so each call drains the main queue before it returns the
 * platform's answer.
 */
#include "platform/ui/testing/AppEvents.h"

#include "platform/ui/testing/UITesting.h"

namespace platform::ui::testing {

bool launch(const ApplicationSetup& setup, const UISceneConnectionOptions& options) {
  bool launched = launchApplication(setup, options);
  drain();
  return launched;
}

bool fireAppEvent(const AppEvent& event) {
  bool answer = sendAppEvent(event);
  drain();
  return answer;
}

}  // namespace platform::ui::testing
