/*
 * Storyboard scenes and segues are kept in two function-local static maps: scenes keyed by
 * (storyboard, scene) and segues by (storyboard, source scene, segue). instantiateViewController
 * runs a scene's controller builder, records a StoryboardOrigin on the controller, then wakes the
 * built objects. Later, loadViewFromStoryboard runs the stored view builder, and performSegue
 * looks up segues through that origin. An unwind searches the controllers on the way back for the
 * first one that accepts it. Other segue kinds make the destination scene fresh and then push or
 * present it, with prepare always running before the transition.
 */
#include "platform/ui/UIStoryboard.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/ui/UINavigationController.h"

namespace platform::ui {
namespace {

using SceneKey = std::pair<std::string, std::string>;                // storyboard, scene
using SegueKey = std::tuple<std::string, std::string, std::string>;  // ... and segue

std::map<SceneKey, UIStoryboard::Scene>& scenes() {
  static std::map<SceneKey, UIStoryboard::Scene> registered;
  return registered;
}

std::map<SegueKey, UIStoryboard::Segue>& segues() {
  static std::map<SegueKey, UIStoryboard::Segue> registered;
  return registered;
}

// The controllers a way back from `source` passes, nearest first: the screens under it on its
// navigation stack, its containers, then whoever presented it, and so on up.
std::vector<std::shared_ptr<UIViewController>> wayBack(
    const std::shared_ptr<UIViewController>& source) {
  std::vector<std::shared_ptr<UIViewController>> passed;
  // Adds the controllers under `top`, nearest first: for a stack [A, B, C] with top C it adds B
  // then A. When top is not found (the null passed for a presenter), the whole stack is added from
  // C down.
  auto addStackBelow = [&](const UINavigationController& navigation, const UIViewController* top) {
    const auto& stack = navigation.viewControllers();
    auto at = std::find_if(stack.rbegin(), stack.rend(),
                           [&](const auto& controller) { return controller.get() == top; });
    for (auto it = at == stack.rend() ? stack.rbegin() : std::next(at); it != stack.rend(); ++it) {
      passed.push_back(*it);
    }
  };
  for (auto current = source; current;) {
    // The containment chain is climbed first; a navigation parent adds the screens under the
    // current one before adding itself.
    if (auto parent = current->parent()) {
      if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(parent)) {
        addStackBelow(*navigation, current.get());
      }
      passed.push_back(parent);
      current = parent;
      continue;
    }
    // At the top of its containment, the walk moves on to the presenter, and it ends when there is
    // none.
    auto presenting = current->presentingViewController();
    if (!presenting) break;
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(presenting)) {
      addStackBelow(*navigation, nullptr);
    }
    passed.push_back(presenting);
    current = presenting;
  }
  return passed;
}

}  // namespace

std::optional<UIStoryboard::Scene> UIStoryboard::registerScene(const std::string& storyboard,
                                                               const std::string& identifier,
                                                               Scene scene) {
  // operator[] makes an empty slot for a new key; a slot without a controller builder counts as
  // empty, so nothing is returned as replaced.
  auto& slot = scenes()[{storyboard, identifier}];
  std::optional<Scene> previous;
  if (slot.makeController) previous = std::move(slot);
  slot = std::move(scene);
  return previous;
}

void UIStoryboard::registerSegue(const std::string& storyboard, const std::string& sourceIdentifier,
                                 const std::string& segueIdentifier, Segue segue) {
  segues()[{storyboard, sourceIdentifier, segueIdentifier}] = std::move(segue);
}

void UIStoryboard::removeAllForTesting() {
  scenes().clear();
  segues().clear();
}

std::shared_ptr<UIStoryboard> UIStoryboard::named(std::string name) {
  return std::shared_ptr<UIStoryboard>(new UIStoryboard(std::move(name)));
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewController(
    const std::string& identifier) {
  auto found = scenes().find({name_, identifier});
  if (found == scenes().end() || !found->second.makeController) return nullptr;
  Scene scene = found->second;  // a builder may register scenes itself
  NibBuilder nib;
  auto controller = scene.makeController(nib);
  if (!controller) return nullptr;
  // The origin keeps the storyboard alive and holds the view builder for loadViewFromStoryboard.
  controller->storyboardOrigin_ = std::make_shared<StoryboardOrigin>(
      StoryboardOrigin{shared_from_this(), identifier, std::move(scene.loadView)});
  // Objects are woken only after the origin is set, so awakeFromNib can already reach
  // storyboard().
  nib.awakeAll();
  return controller;
}

// --- The controller's side ---

std::shared_ptr<UIStoryboard> UIViewController::storyboard() const {
  return storyboardOrigin_ ? storyboardOrigin_->storyboard : nullptr;
}

bool UIViewController::loadViewFromStoryboard() {
  if (!storyboardOrigin_ || !storyboardOrigin_->loadView) return false;
  // The local copy keeps the origin and its builder alive while the builder runs, even if
  // storyboardOrigin_ changes meanwhile.
  auto origin = storyboardOrigin_;
  NibBuilder nib;
  origin->loadView(nib, *this);
  nib.awakeAll();
  // Success means the builder gave the controller a root view.
  return view_ != nullptr;
}

bool UIViewController::performSegue(const std::string& identifier, UIResponder* sender) {
  if (!storyboardOrigin_) return false;
  auto origin = storyboardOrigin_;
  // The lookup uses the storyboard's name and this scene's identifier, so two scenes can use the
  // same segue name for different ways out.
  auto found = segues().find({origin->storyboard->name(), origin->identifier, identifier});
  if (found == segues().end()) return false;
  UIStoryboard::Segue segue = found->second;
  auto source = sharedController();

  if (segue.kind == UIStoryboard::Segue::Kind::unwind) {
    std::shared_ptr<UIViewController> destination;
    // The nearest controller that accepts the unwind wins.
    for (const auto& candidate : wayBack(source)) {
      if (segue.acceptsUnwind && segue.acceptsUnwind(*candidate)) {
        destination = candidate;
        break;
      }
    }
    // With no match, nothing is prepared and nothing moves.
    if (!destination) return false;
    UIStoryboardSegue unwinding(identifier, source, destination);
    // prepare runs before the destination's unwind action and before any dismissal or pop.
    prepare(unwinding, sender);
    if (segue.unwindAction) segue.unwindAction(*destination, unwinding);
    // Whatever the destination presented is dismissed first; then, when it sits lower on a
    // navigation stack, that stack pops to it.
    if (destination->presentedViewController()) destination->dismiss(true);
    auto navigation = destination->navigationController();
    if (navigation && navigation->topViewController() != destination) {
      navigation->popToViewController(*destination, true);
    }
    return true;
  }

  // Each forward segue makes a new destination from the same storyboard; an unknown scene makes
  // the call return false.
  auto destination = origin->storyboard->instantiateViewController(segue.destination);
  if (!destination) return false;
  UIStoryboardSegue forward(identifier, source, destination);
  prepare(forward, sender);
  auto navigation = navigationController();
  // A show segue without a navigation controller falls back to presenting; present segues always
  // present.
  if (segue.kind == UIStoryboard::Segue::Kind::show && navigation) {
    navigation->pushViewController(destination, true);
  } else {
    present(destination, true);
  }
  return true;
}

}  // namespace platform::ui
