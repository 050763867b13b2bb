#pragma once

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// Stores the lists a sign-in answer carries, each replacing the local copy of the previous
// sign-in: "appMenus", "applicationConfigurations" (then the analytics and e-mail switches),
// "soAuthorization", "roleAuthorizations". A list that is absent or empty leaves its rows, its
// sync date and its switches as they are. Parsing and the sync dates happen on the calling
// thread; each store step is one main-queue task, queued in that order, so tasks the caller
// queues afterwards run after them.
void queueSignInListTasks(const platform::json::Value& answer);

}  // namespace tallowmere
