#pragma once

#include <functional>

#include "app/ui/Presenters.h"
#include "platform/json/JsonFwd.h"

namespace tallowmere {

// Whether a start-up call got no usable answer from the service: none at all (the 503 that
// stands for it) or a server failure. Unlike a rejection it says nothing of the setup or of the
// session, so neither is thrown away for it.
bool serviceGaveNoAnswer(int statusCode);

// Tells the person that the service could not be reached; its "Try Again" runs `retry` on the
// main queue, and so does closing it: start-up has no other way on.
void showServiceUnreachablePopup(PresenterOwner owner, std::function<void()> retry);

}  // namespace tallowmere
