#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "app/core/URLSessionProcedure.h"
#include "app/procedures/ProcedureDescription.h"
#include "app/procedures/ProcedureRequest.h"

namespace tallowmere {

// The common pattern of the server procedures, driven by a ProcedureDescription: it builds the
// POST to the service URL plus the path, writes the three trace records and the journey lines,
// and hands every outcome to finishedCallBack, except a 401 that renews the token: then the
// procedure runs again with the new token (once per run); a renewal the server refuses signs the
// user out on the main queue and the callback never runs; one that meets an outage keeps the
// session and hands the callback a 503. A concrete procedure passes its table row and its request;
// the description must outlive it (a static table).
class ServerProcedure : public URLSessionProcedure {
 public:
  // The answer and its HTTP status; called on the procedure's background thread.
  using FinishedCallBack = std::function<void(const platform::json::Value& json, int statusCode)>;

  ServerProcedure(const ProcedureDescription& description, ProcedureRequest request,
                  FinishedCallBack finishedCallBack);

  const ProcedureRequest request;
  const FinishedCallBack finishedCallBack;

  const ProcedureDescription& description() const { return description_; }

  std::optional<APIDataRequest> getDataRequest() override;
  void handleJSONResponse(const platform::json::Value& json, int statusCode) override;
  void handleJsonErrorResponse(const platform::json::Value& json, int statusCode) override;

 protected:
  // Where the call goes. Base: the service URL without surrounding white space, followed
  // directly by the description's path.
  virtual std::string requestURL() const;

 private:
  void renewAndRunAgain();
  // The renewal got no usable answer: told like the call's own outage, the session kept.
  void reportRenewalOutage(const std::string& reason);

  const ProcedureDescription& description_;
  std::atomic<bool> hasRenewed_ = false;
};

// The service URL without white space and line breaks at either end.
std::string trimmedServiceUrl();

}  // namespace tallowmere
