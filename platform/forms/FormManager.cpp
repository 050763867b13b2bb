#include "platform/forms/FormManager.h"

#include "platform/dispatch/GlobalQueue.h"
#include "platform/forms/FormRepositoryConfiguration.h"

namespace platform::forms {

FormRepositoryConfiguration& FormRepositoryConfiguration::sharedInstance() {
  static FormRepositoryConfiguration configuration;
  return configuration;
}

FormManager& FormManager::sharedInstance() {
  static FormManager manager;
  return manager;
}

void FormManager::checkPendingOfflineWork(std::function<void(bool pending)> completion) {
  bool pending = false;
  {
    std::lock_guard lock(mutex_);
    ++checks_;
    pending = !pending_.empty();
  }
  dispatch::globalQueue().async(
      [completion = std::move(completion), pending] { completion(pending); });
}

void FormManager::queueOfflineWork(std::string description) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(description));
}

std::vector<std::string> FormManager::pendingOfflineWork() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

void FormManager::clearPendingOfflineWork() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

int FormManager::pendingWorkChecks() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

}  // namespace platform::forms
