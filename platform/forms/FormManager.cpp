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

void FormManager::startOfflineSync(std::function<void(bool synchronised)> completion) {
  bool synchronised = false;
  {
    std::lock_guard lock(mutex_);
    synchronised = !syncFails_;
    if (synchronised) pending_.clear();
  }
  dispatch::globalQueue().async(
      [completion = std::move(completion), synchronised] { completion(synchronised); });
}

void FormManager::setSyncFailsForTesting(bool fails) {
  std::lock_guard lock(mutex_);
  syncFails_ = fails;
}

void FormManager::networkLostDuringSync() {
  std::lock_guard lock(mutex_);
  ++networkLosses_;
}

int FormManager::networkLosses() const {
  std::lock_guard lock(mutex_);
  return networkLosses_;
}

void FormManager::launch(FormLaunch launch) {
  std::lock_guard lock(mutex_);
  launches_.push_back(std::move(launch));
}

std::vector<FormLaunch> FormManager::launches() const {
  std::lock_guard lock(mutex_);
  return launches_;
}

void FormManager::resetForTesting() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  checks_ = 0;
  syncFails_ = false;
  networkLosses_ = 0;
  launches_.clear();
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
