/*
 * Waits for the forms engine to go idle and drains the main queue, then tells whether any recorded
 * call was a signInFollowUp and the app no longer needs a sync.
 */
#include "tests/support/FormsSignIn.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "platform/forms/FormManager.h"
#include "platform/ui/testing/UITesting.h"

namespace tests {

bool homeFormsSignInTookTheDueSync() {
  auto& forms = platform::forms::FormManager::sharedInstance();
  forms.waitUntilIdleForTesting();
  platform::ui::testing::drain();
  const auto calls = forms.calls();
  const bool signedIn = std::any_of(calls.begin(), calls.end(), [](const auto& call) {
    return call.operation == "signInFollowUp";
  });
  return signedIn && !tallowmere::AppManager::shared().isSyncRequired;
}

}  // namespace tests
