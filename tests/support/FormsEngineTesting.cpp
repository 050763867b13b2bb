/*
 * Waits for the forms engine, then drains the main queue, in that order because the engine's
 * answers queue work there. The check looks for any recorded signInFollowUp call together with a
 * sync that is no longer required.
 */
#include "tests/support/FormsEngineTesting.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "platform/forms/FormManager.h"
#include "platform/ui/testing/UITesting.h"

namespace tests {

void letFormsEngineAnswer() {
  platform::forms::FormManager::sharedInstance().waitUntilIdleForTesting();
  platform::ui::testing::drain();
}

bool homeFormsSignInTookTheDueSync() {
  letFormsEngineAnswer();
  const auto calls = platform::forms::FormManager::sharedInstance().calls();
  const bool signedIn = std::any_of(calls.begin(), calls.end(), [](const auto& call) {
    return call.operation == "signInFollowUp";
  });
  return signedIn && !tallowmere::AppManager::shared().isSyncRequired;
}

}  // namespace tests
