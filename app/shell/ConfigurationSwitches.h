#pragma once

namespace tallowmere {

// The start-up switches from the stored configuration rows: "IsGoogleAnalytics" (analytics and
// the client's collection), "GoogleAnalyticServices" and "defaultEmailClient". The first row of
// each key decides; only the text "false" turns a flag off; a key without a valued row leaves
// its setting as it is.
void applyConfigurationSwitches();

}  // namespace tallowmere
