#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace platform::operations {

// Process-wide record of who holds or waits for each mutual-exclusion category. Everyone is
// served in arrival order: an entry starts once no earlier entry shares a category with it, so
// waiting never deadlocks.
class ExclusivityLedger {
 public:
  static ExclusivityLedger& shared();

  // Calls start (on this thread, or later on the thread of a leave()) once `owner` may run.
  void enter(const void* owner, std::vector<std::string> categories, std::function<void()> start);

  // Gives up the owner's categories, or its place in line; starts whoever became free.
  void leave(const void* owner);

  // Forgets every holder and everyone in line, so a test is not held back by a procedure an
  // earlier test left unfinished (tests only).
  void resetForTesting();

 private:
  struct Entry {
    const void* owner;
    std::vector<std::string> categories;
    std::function<void()> start;
    bool started = false;
  };

  std::vector<std::function<void()>> takeDueStarts();

  std::mutex mutex_;
  std::list<Entry> entries_;
};

}  // namespace platform::operations
