/*
 * Keeps a mutex-guarded list of observers, each with a name filter, an optional sender and owner,
 * and an id from a counter that the returned token carries. post() copies the matching observers
 * while holding the lock, then calls them on the posting thread without it. Removal erases an
 * observer from the list and also clears its active flag, so a snapshot that is already taken
 * skips it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace platform {

struct NotificationCenter::Observer {
  std::uint64_t id;
  std::string name;
  const void* sender;
  const void* owner;
  Handler handler;
  // Atomic because removers write it under the lock while post() reads it without one.
  std::atomic<bool> active{true};

  bool matches(const std::string& postedName, const void* postedSender) const {
    return (name.empty() || name == postedName) && (sender == nullptr || sender == postedSender);
  }
};

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

ObserverToken NotificationCenter::addObserver(const std::string& name, Handler handler,
                                              const void* sender, const void* owner) {
  std::lock_guard lock(mutex_);
  auto observer = std::make_shared<Observer>();
  // Ids start at 1, so a default token with id 0 removes nothing.
  observer->id = nextId_++;
  observer->name = name;
  observer->sender = sender;
  observer->owner = owner;
  observer->handler = std::move(handler);
  observers_.push_back(observer);
  return ObserverToken{observer->id};
}

void NotificationCenter::removeObserver(ObserverToken token) {
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
    if (observer->id != token.id) return false;
    observer->active = false;
    return true;
  });
}

void NotificationCenter::removeObservers(const void* owner) {
  // Without this check, a null owner would drop every observer that was registered with no owner.
  if (owner == nullptr) return;
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
    if (observer->owner != owner) return false;
    observer->active = false;
    return true;
  });
}

void NotificationCenter::post(const std::string& name, const void* sender,
                              nlohmann::json userInfo) {
  // Handlers run without the lock so that they may add, remove and post themselves.
  std::vector<std::shared_ptr<Observer>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& observer : observers_)
      if (observer->matches(name, sender)) targets.push_back(observer);
  }
  const Notification notification{name, sender, std::move(userInfo)};
  for (const auto& observer : targets)
    if (observer->active) observer->handler(notification);
}

}  // namespace platform
