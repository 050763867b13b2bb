#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/UIResponder.h"

namespace platform::ui {

class UIView;

// Makes the objects of one interface file, in code. A builder makes them with make(), sets their
// properties through their setters, connects outlets and lays them out; when it has returned,
// every responder it made gets awakeFromNib, in the order they were made.
class NibBuilder {
 public:
  NibBuilder() = default;
  NibBuilder(const NibBuilder&) = delete;
  NibBuilder& operator=(const NibBuilder&) = delete;

  template <class T, class... Args>
  std::shared_ptr<T> make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<UIResponder, T>) made_.push_back(object);
    return object;
  }

  // Sends awakeFromNib to everything made so far, in order, and lets go of it.
  void awakeAll();

 private:
  std::vector<std::shared_ptr<UIResponder>> made_;
};

// An interface file: a named builder of views. Nibs are registered by name; a nib asks the
// registry when it is instantiated, so it may be made before its builder is registered.
class UINib {
 public:
  // Makes the file's objects and returns its top-level views. `owner` is the file's owner, whose
  // outlets the builder may connect; it is not one of the file's objects and is not woken.
  using Builder =
      std::function<std::vector<std::shared_ptr<UIView>>(NibBuilder& nib, UIResponder* owner)>;

  // Registers (or replaces) the nib of that name; returns the builder it replaced, if any.
  static Builder registerNib(const std::string& name, Builder builder);
  static void removeAllForTesting();

  static std::shared_ptr<UINib> named(std::string name);
  // A nib without a name, such as a cell laid out inside a storyboard's table.
  explicit UINib(Builder builder);

  const std::string& name() const { return name_; }
  bool exists() const;
  // The top-level views, woken; empty when no nib of this name is registered.
  std::vector<std::shared_ptr<UIView>> instantiate(UIResponder* owner = nullptr) const;

 private:
  explicit UINib(std::string name) : name_(std::move(name)) {}

  std::string name_;
  Builder builder_;
};

}  // namespace platform::ui
