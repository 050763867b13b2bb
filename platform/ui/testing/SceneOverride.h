#pragma once

#include <optional>
#include <string>

#include "platform/ui/UIStoryboard.h"

namespace platform::ui::testing {

// Puts another scene in a storyboard for the life of a test, such as one whose controller is of
// another class, and puts the registered one back at the end.
class SceneOverride {
 public:
  SceneOverride(std::string storyboard, std::string identifier, UIStoryboard::Scene scene)
      : storyboard_(std::move(storyboard)), identifier_(std::move(identifier)) {
    previous_ = UIStoryboard::registerScene(storyboard_, identifier_, std::move(scene));
  }
  ~SceneOverride() {
    UIStoryboard::registerScene(storyboard_, identifier_,
                                previous_.value_or(UIStoryboard::Scene{}));
  }
  SceneOverride(const SceneOverride&) = delete;
  SceneOverride& operator=(const SceneOverride&) = delete;

  // A scene whose controller is a plain T.
  template <class T>
  static UIStoryboard::Scene of() {
    return {[](NibBuilder& nib) -> std::shared_ptr<UIViewController> { return nib.make<T>(); }, {}};
  }

 private:
  std::string storyboard_;
  std::string identifier_;
  std::optional<UIStoryboard::Scene> previous_;
};

}  // namespace platform::ui::testing
