#pragma once

#include <mutex>
#include <utility>

namespace platform::forms {

// One setting of the forms engine. The app writes settings on the main queue while the engine
// reads them on its own queue, so every access takes the setting's lock. A setting keeps the
// last value written until the next write; reset() brings back the value it was made with.
template <class T>
class FormSetting {
 public:
  FormSetting() = default;
  explicit FormSetting(T initial) : initial_(initial), value_(std::move(initial)) {}
  FormSetting(const FormSetting&) = delete;
  FormSetting& operator=(const FormSetting&) = delete;

  FormSetting& operator=(T value) {
    set(std::move(value));
    return *this;
  }
  operator T() const { return get(); }

  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  void reset() { set(initial_); }

 private:
  const T initial_{};
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace platform::forms
