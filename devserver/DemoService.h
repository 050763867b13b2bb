#pragma once
#include <memory>

#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/Operation.h"

namespace tallowmere::devserver {

// The firm's web service over the demo data: finds a request's operation, checks its body, the
// tenant code and the bearer token, and runs its handler against this run's state. Never throws;
// a request it can't serve gets a JSON error with a 4xx status.
class DemoService {
 public:
  explicit DemoService(std::shared_ptr<const DemoData> data);

  OperationAnswer answer(const OperationRequest& request);
  // Where the server listens, once it does; answers that point back at it are made from it.
  void setServerURL(std::string url) { serverURL_ = std::move(url); }

  const DemoData& data() const { return *data_; }
  DemoState& state() { return state_; }
  void onTokenIssued(std::function<void(const std::string&)> observer) {
    state_.onTokenIssued(std::move(observer));
  }

 private:
  std::shared_ptr<const DemoData> data_;
  DemoState state_;
  std::string serverURL_;
};

}  // namespace tallowmere::devserver
