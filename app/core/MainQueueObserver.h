#pragma once

#include <memory>
#include <string>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

namespace tallowmere {

// Calls `handler` of the object on the main queue for each `name` posted (posters may be on
// queues of their own), for as long as the object lives; `owner` is what removeObservers ends
// the observation by.
template <class Object>
void observeOnMainQueue(platform::NotificationCenter& center, const std::string& name,
                        const std::weak_ptr<Object>& object, void (Object::*handler)(),
                        const void* owner) {
  center.addObserver(
      name,
      [object, handler](const platform::Notification&) {
        platform::dispatch::mainQueue().async([object, handler] {
          if (auto self = object.lock()) ((*self).*handler)();
        });
      },
      nullptr, owner);
}

}  // namespace tallowmere
