#pragma once

#include <string>

namespace tallowmere {

// Tells the person, on the top screen, that the service ended their session: with the service's
// reason when it gave one (an inactive user), else that the session has ended. Main queue.
void tellSessionEnded(const std::string& reason);

}  // namespace tallowmere
