#pragma once

#include <string>

namespace tests {

// Plays the browser: opens an authorize URL on the loopback identity provider and returns the
// redirect it answers with (its "Location"), empty when it gave none.
std::string followAuthorizeURL(const std::string& authorizeURL);

}  // namespace tests
