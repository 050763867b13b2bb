#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::ui {

// Actions registered for events, each optionally tied to a target that is held weakly: once the
// target is gone its actions do nothing, so a screen that has left is never called back.
template <class Sender>
class TargetActions {
 public:
  using Action = std::function<void(Sender&)>;

  void add(std::weak_ptr<void> target, bool hasTarget, Action action, std::uint32_t events) {
    entries_.push_back({std::move(target), hasTarget, std::move(action), events});
  }

  // Removes the target's actions for these events.
  void remove(const std::weak_ptr<void>& target, std::uint32_t events) {
    std::erase_if(entries_, [&](Entry& entry) {
      if (!entry.hasTarget || !sameOwner(entry.target, target)) return false;
      entry.events &= ~events;
      return entry.events == 0;
    });
  }

  void clear() { entries_.clear(); }

  // Runs, in the order added, every action for any of these events whose target still lives.
  void send(Sender& sender, std::uint32_t events) const {
    auto entries = entries_;  // an action may add or remove others
    for (const auto& entry : entries) {
      if ((entry.events & events) == 0) continue;
      std::shared_ptr<void> keepAlive = entry.target.lock();
      if (entry.hasTarget && !keepAlive) continue;
      entry.action(sender);
    }
  }

  std::size_t count(std::uint32_t events) const {
    std::size_t total = 0;
    for (const auto& entry : entries_) total += (entry.events & events) != 0 ? 1 : 0;
    return total;
  }

 private:
  struct Entry {
    std::weak_ptr<void> target;
    bool hasTarget;
    Action action;
    std::uint32_t events;
  };

  static bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }

  std::vector<Entry> entries_;
};

}  // namespace platform::ui
