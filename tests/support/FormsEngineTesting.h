#pragma once

namespace tests {

// Waits until the forms engine has answered everything handed to it so far, then runs what the
// answers queued on the main queue.
void letFormsEngineAnswer();

// Home signs in to the forms engine as it loads, and that sign-in takes the sync due after a
// sign-in. Lets the engine answer, then tells whether such a sign-in ran and took the due sync.
bool homeFormsSignInTookTheDueSync();

}  // namespace tests
