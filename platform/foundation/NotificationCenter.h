#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

struct Notification {
  std::string name;
  const void* sender = nullptr;
  nlohmann::json userInfo;  // platform::json::Value
};

struct ObserverToken {
  std::uint64_t id = 0;
  bool operator==(const ObserverToken&) const = default;
};

// Delivers posted notifications synchronously, on the posting thread, to the observers added for
// the name (an empty name observes every notification) and, when given, the sender. An observer
// removed before its turn in a delivery already under way is not called. Thread-safe.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // owner, when given, lets removeObservers(owner) drop every registration it made.
  ObserverToken addObserver(const std::string& name, Handler handler, const void* sender = nullptr,
                            const void* owner = nullptr);
  void removeObserver(ObserverToken token);
  void removeObservers(const void* owner);
  void post(const std::string& name, const void* sender = nullptr, nlohmann::json userInfo = {});

 private:
  struct Observer;

  std::mutex mutex_;
  std::uint64_t nextId_ = 1;
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace platform
