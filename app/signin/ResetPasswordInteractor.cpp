/*
 * Sends the reset request and reports the outcome to the presenter: 200, 201 and 204 count as
 * success and pass the parsed profile, and any other status counts as failure.
 */
#include "app/signin/ResetPasswordInteractor.h"

#include "app/model/UserProfileDetails.h"
#include "app/procedures/ResetPasswordAPIProcedure.h"
#include "app/ui/AppWideValues.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"

namespace tallowmere {

void ResetPasswordInteractor::resetPassword(const std::string& userName) {
  platform::json::Value body = {{"TenantCode", tenantCode()}, {"UserName", userName}};
  platform::operations::ProcedureQueue queue;
  queue.add(std::make_shared<ResetPasswordAPIProcedure>(
      ResetPassword::Request{std::move(body)},
      [self = shared_from_this()](const platform::json::Value& json, int statusCode) {
        if (!self->output) return;
        // A success is handed over on the completion's own thread; only a failure is posted to the
        // main queue, with its own reference to the presenter.
        if (statusCode == 200 || statusCode == 201 || statusCode == 204) {
          // A non-object answer reads as no user at all.
          self->output->presentResetPasswordResult(json.is_object() ? UserProfileDetails(json)
                                                                    : UserProfileDetails());
        } else {
          platform::dispatch::mainQueue().async(
              [output = self->output] { output->presentResetPasswordFailure(); });
        }
      }));
}

}  // namespace tallowmere
