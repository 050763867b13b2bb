#pragma once

#include <string>

namespace tallowmere {

// The text of key "OK" (default "Ok") with every word capitalized, so a server's "OK" reads "Ok"
// too: the OK button of alerts and pop-ups.
std::string capitalizedOkTitle();

}  // namespace tallowmere
