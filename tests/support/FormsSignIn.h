#pragma once

namespace tests {

// Home signs in to the forms engine as it loads, and that sign-in takes the sync due after a
// sign-in. Waits for the engine, then tells whether such a sign-in ran and took the due sync.
bool homeFormsSignInTookTheDueSync();

}  // namespace tests
