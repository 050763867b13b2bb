#pragma once

namespace tallowmere {

// Makes AppManager::sendDeviceTokenToServer run SetAPNSTokenAPIProcedure, with the bearer token,
// on an operation queue of its own per call; the answer is ignored. The app calls it once at
// launch, before the first device token can arrive.
void installDeviceTokenSender();

}  // namespace tallowmere
