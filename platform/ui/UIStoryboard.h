#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UINib.h"
#include "platform/ui/UIStoryboardSegue.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {

// A set of scenes, each a view controller with its view, made in code by builders registered
// under (storyboard name, scene identifier). Instantiating a scene makes its controller and wakes
// it (awakeFromNib); the scene's view is laid out when the controller first needs it, and its
// views are woken before viewDidLoad. Segues leave a scene by name.
class UIStoryboard : public std::enable_shared_from_this<UIStoryboard> {
 public:
  // Makes a scene's controller with nib.make(), and any objects made with it.
  using ControllerBuilder = std::function<std::shared_ptr<UIViewController>(NibBuilder& nib)>;
  // Makes the scene's views, connects the controller's outlets and gives it its root view.
  using ViewBuilder = std::function<void(NibBuilder& nib, UIViewController& controller)>;

  struct Scene {
    ControllerBuilder makeController;
    ViewBuilder loadView;  // optional: a plain view otherwise
  };

  // A way out of a scene.
  struct Segue {
    enum class Kind {
      show,     // pushed on the source's navigation controller, else presented
      present,  // presented modally
      unwind,   // back to a controller on the way that came to the source
    };
    Kind kind = Kind::show;
    // show and present: the scene to make, in the same storyboard.
    std::string destination;
    // unwind: which controller takes it, and what it does before the transition.
    std::function<bool(UIViewController&)> acceptsUnwind;
    std::function<void(UIViewController&, UIStoryboardSegue&)> unwindAction;

    static Segue show(std::string destination) { return to(Kind::show, std::move(destination)); }
    static Segue present(std::string destination) {
      return to(Kind::present, std::move(destination));
    }
    // Back to the nearest controller of class T, which runs `action` (when given) first.
    template <class T>
    static Segue unwind(void (T::*action)(UIStoryboardSegue&) = nullptr) {
      Segue segue;
      segue.kind = Kind::unwind;
      segue.acceptsUnwind = [](UIViewController& controller) {
        return dynamic_cast<T*>(&controller) != nullptr;
      };
      segue.unwindAction = [action](UIViewController& controller, UIStoryboardSegue& unwinding) {
        if (action) (static_cast<T&>(controller).*action)(unwinding);
      };
      return segue;
    }

   private:
    static Segue to(Kind kind, std::string destination) {
      Segue segue;
      segue.kind = kind;
      segue.destination = std::move(destination);
      return segue;
    }
  };

  // Registers (or replaces) a scene; returns the one it replaced.
  static std::optional<Scene> registerScene(const std::string& storyboard,
                                            const std::string& identifier, Scene scene);
  // A scene whose controller is a T; `layout` builds its view.
  template <class T>
  static void registerScene(const std::string& storyboard, const std::string& identifier,
                            std::function<void(NibBuilder&, T&)> layout = {}) {
    Scene scene;
    scene.makeController = [](NibBuilder& nib) -> std::shared_ptr<UIViewController> {
      return nib.make<T>();
    };
    if (layout) {
      scene.loadView = [layout](NibBuilder& nib, UIViewController& controller) {
        if (auto* typed = dynamic_cast<T*>(&controller)) layout(nib, *typed);
      };
    }
    registerScene(storyboard, identifier, std::move(scene));
  }
  static void registerSegue(const std::string& storyboard, const std::string& sourceIdentifier,
                            const std::string& segueIdentifier, Segue segue);
  static void removeAllForTesting();

  static std::shared_ptr<UIStoryboard> named(std::string name);

  const std::string& name() const { return name_; }
  // The scene's controller, woken; nothing when the storyboard has no such scene.
  std::shared_ptr<UIViewController> instantiateViewController(const std::string& identifier);
  // The scene's controller when it is a T.
  template <class T>
  std::shared_ptr<T> instantiate(const std::string& identifier) {
    return std::dynamic_pointer_cast<T>(instantiateViewController(identifier));
  }

 private:
  explicit UIStoryboard(std::string name) : name_(std::move(name)) {}

  std::string name_;
};

// What a storyboard controller keeps of where it came from.
struct StoryboardOrigin {
  std::shared_ptr<UIStoryboard> storyboard;
  std::string identifier;
  UIStoryboard::ViewBuilder loadView;
};

}  // namespace platform::ui
