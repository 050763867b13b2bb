#pragma once

#include <memory>

namespace tallowmere {

// A view an interface file connects to its owner, held weakly: the view tree owns it. Reading a
// connected outlet is as plain as reading a pointer; reading one that was never connected (or
// whose view is gone) gives null.
template <class T>
class Outlet {
 public:
  Outlet& operator=(const std::shared_ptr<T>& view) {
    view_ = view;
    return *this;
  }
  std::shared_ptr<T> get() const { return view_.lock(); }
  // Safe while the tree holds the view, which it does for every connected outlet.
  T* operator->() const { return view_.lock().get(); }
  T& operator*() const { return *view_.lock(); }
  explicit operator bool() const { return !view_.expired(); }

 private:
  std::weak_ptr<T> view_;
};

}  // namespace tallowmere
