/*
 * Registers with AppManager a sender that wraps each parameter set in a SetAPNSTokenAPIProcedure
 * and queues it.
 */
#include "app/procedures/DeviceTokenSender.h"

#include <memory>

#include "app/core/AppManager.h"
#include "app/procedures/SetAPNSTokenAPIProcedure.h"
#include "platform/operations/ProcedureQueue.h"

namespace tallowmere {

void installDeviceTokenSender() {
  AppManager::shared().setDeviceTokenSender([](const platform::json::Value& requestParameters) {
    // The callback ignores both of its arguments. A shared pointer is made because the queue's add
    // takes one.
    auto procedure = std::make_shared<SetAPNSTokenAPIProcedure>(
        SetAPNSToken::Request{requestParameters}, [](const platform::json::Value&, int) {});
    // Set before the procedure is queued, so it holds by the time the queue can start it.
    procedure->setHeader = true;
    // A dropped queue still runs what it was given.
    platform::operations::ProcedureQueue().add(procedure);
  });
}

}  // namespace tallowmere
