#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::forms {

// The forms engine's entry point. Work the user did in forms while offline waits here until it
// is synchronised.
class FormManager {
 public:
  static FormManager& sharedInstance();

  // Answers, on a queue of the engine, whether offline work waits to be synchronised.
  void checkPendingOfflineWork(std::function<void(bool pending)> completion);

  // A form saved while offline joins the pending work.
  void queueOfflineWork(std::string description);
  std::vector<std::string> pendingOfflineWork() const;
  void clearPendingOfflineWork();
  // How often the app asked whether work is pending.
  int pendingWorkChecks() const;

 private:
  FormManager() = default;

  mutable std::mutex mutex_;
  std::vector<std::string> pending_;
  int checks_ = 0;
};

}  // namespace platform::forms
