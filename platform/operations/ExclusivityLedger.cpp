/*
 * Admits owners in arrival order. Each enter appends an entry. Each enter and each leave rescan
 * the list under the mutex, marking every unstarted entry that no earlier entry shares a category
 * with, whether that earlier entry has started or is still waiting. The chosen start callbacks run
 * after unlocking, so a callback can itself enter or leave.
 */
#include "platform/operations/ExclusivityLedger.h"

#include <algorithm>

namespace platform::operations {

namespace {

// Empty lists share nothing, so an entry with no categories is never blocked.
bool sharesCategory(const std::vector<std::string>& left, const std::vector<std::string>& right) {
  return std::any_of(left.begin(), left.end(), [&](const std::string& category) {
    return std::find(right.begin(), right.end(), category) != right.end();
  });
}

}  // namespace

ExclusivityLedger& ExclusivityLedger::shared() {
  static ExclusivityLedger ledger;
  return ledger;
}

void ExclusivityLedger::enter(const void* owner, std::vector<std::string> categories,
                              std::function<void()> start) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{owner, std::move(categories), std::move(start)});
    due = takeDueStarts();
  }
  for (auto& start : due) start();
}

void ExclusivityLedger::leave(const void* owner) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Removes every entry of that owner; an owner with no entries just triggers a rescan.
    entries_.remove_if([owner](const Entry& entry) { return entry.owner == owner; });
    due = takeDueStarts();
  }
  for (auto& start : due) start();
}

void ExclusivityLedger::resetForTesting() {
  std::lock_guard lock(mutex_);
  // Clearing starts no one.
  entries_.clear();
}

std::vector<std::function<void()>> ExclusivityLedger::takeDueStarts() {
  std::vector<std::function<void()>> due;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->started) continue;
    // Earlier waiting entries block too, so no entry overtakes one ahead of it. If A holds {x} and
    // B waits for {x,y}, then a new C with {y} still waits behind B.
    const bool blocked = std::any_of(entries_.begin(), entry, [&](const Entry& earlier) {
      return sharesCategory(earlier.categories, entry->categories);
    });
    if (blocked) continue;
    entry->started = true;
    // The callback is moved out, and the entry stays as a holder until leave.
    due.push_back(std::move(entry->start));
  }
  return due;
}

}  // namespace platform::operations
