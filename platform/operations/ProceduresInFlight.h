#pragma once

namespace platform::operations {

// Procedures added to a queue whose finishing has not yet reached the main queue: a front end
// waits for them (a server call under way) before it acts on a screen.
int proceduresInFlight();

}  // namespace platform::operations
