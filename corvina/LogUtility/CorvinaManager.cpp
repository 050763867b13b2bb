/*
 * Provides the single manager, created on first use and never destroyed. Its user log delegate is
 * read and replaced under the manager's mutex, so a reader keeps a valid shared pointer even if
 * another thread replaces it.
 */
#include "corvina/LogUtility/CorvinaManager.h"

namespace corvina {

CorvinaManager& CorvinaManager::sharedInstance() {
  static CorvinaManager* const instance = new CorvinaManager();
  return *instance;
}

std::shared_ptr<UserLogDelegate> CorvinaManager::userLogDelegate() const {
  std::lock_guard lock(mutex_);
  return userLogDelegate_;
}

void CorvinaManager::setUserLogDelegate(std::shared_ptr<UserLogDelegate> delegate) {
  std::lock_guard lock(mutex_);
  userLogDelegate_ = std::move(delegate);
}

}  // namespace corvina
