#pragma once

namespace tallowmere {

// Tells the user that the server is down: at most one alert at a time (the app-wide manager's
// serviceDownMessageDisplayed), shown 0.5 s later on the top-most screen of the key window and
// released by its OK. Returns at once; callable from any thread.
void showServiceUnavailableAlert();

}  // namespace tallowmere
