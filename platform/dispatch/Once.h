#pragma once

#include <mutex>
#include <utility>

namespace platform::dispatch {

// Runs an initialisation once per Once, however many threads ask; later callers wait for the
// first to finish. A throwing initialiser leaves it unrun, so the next caller tries again.
class Once {
 public:
  template <class F>
  void call(F&& initialise) {
    std::call_once(flag_, std::forward<F>(initialise));
  }

 private:
  std::once_flag flag_;
};

}  // namespace platform::dispatch
