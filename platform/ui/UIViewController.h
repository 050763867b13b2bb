#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIResponder.h"

namespace platform::ui {

class UINavigationController;
class UINavigationItem;
class UIPopoverPresentationController;
class UITabBarController;
class UITabBarItem;
class UIView;
class UIStoryboard;
class UIStoryboardSegue;
struct StoryboardOrigin;

// A screen: it owns a root view that it makes when first asked for, and is told when that view
// appears and disappears. Controllers are shared objects: make them with std::make_shared.
// A controller owns its children and the controller it presents; it holds its parent and its
// presenter weakly.
class UIViewController : public UIResponder {
 public:
  enum class ModalPresentationStyle {
    fullScreen,
    pageSheet,
    formSheet,
    currentContext,
    custom,
    overFullScreen,
    overCurrentContext,
    popover,
    automatic,
  };
  enum class Appearance { disappeared, appearing, appeared, disappearing };

  // How long an animated presentation or dismissal takes.
  static constexpr double transitionDuration = 0.3;

  UIViewController();
  ~UIViewController() override;
  UIViewController(const UIViewController&) = delete;
  UIViewController& operator=(const UIViewController&) = delete;

  // The runtime class name: "UIViewController" here; the app's screens answer
  // "Tallowmere.<ClassName>", Corvina's "Corvina.<ClassName>".
  virtual std::string_view className() const { return "UIViewController"; }

  // --- The root view: made by loadView on first use, then viewDidLoad, once ---
  const std::shared_ptr<UIView>& view();
  const std::shared_ptr<UIView>& viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // For loadView overrides.
  void setView(std::shared_ptr<UIView> view);
  // Makes a plain screen-sized view.
  virtual void loadView();
  virtual void viewDidLoad() {}

  // --- Appearance, in the platform's order: will-disappear of the leaving screen, will-appear of
  // the coming one, then after the transition did-disappear and did-appear ---
  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }
  // Around the root view's layoutSubviews.
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}
  Appearance appearance() const { return appearance_; }
  // For containers that run their own transitions; calls nest into appearance children.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // While set, the window leaves this controller's appearance to the container moving it.
  void setTransitionManaged(bool managed) { transitionManaged_ = managed; }

  // --- Identity ---
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  UINavigationItem& navigationItem();
  std::shared_ptr<UINavigationItem> sharedNavigationItem();
  UITabBarItem& tabBarItem();
  std::shared_ptr<UITabBarItem> sharedTabBarItem();

  // --- Containment ---
  std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
  // Calls willMove(this) on the child; the caller adds the view, then calls didMove(this).
  void addChild(std::shared_ptr<UIViewController> child);
  // Calls didMove(nullptr) once the child is out; callers call willMove(nullptr) first.
  void removeFromParent();
  virtual void willMove(UIViewController* parent) { (void)parent; }
  virtual void didMove(UIViewController* parent) { (void)parent; }
  // Nearest ancestor of that kind (the controller itself excluded).
  std::shared_ptr<UINavigationController> navigationController() const;
  std::shared_ptr<UITabBarController> tabBarController() const;

  // --- Presentation ---
  // Presents over the window from the top of this controller's containment tree. Does nothing
  // when that controller presents something already or is not in a window. The completion runs
  // on the main queue when the transition ends.
  void present(std::shared_ptr<UIViewController> controller, bool animated,
               std::function<void()> completion = {});
  // Dismisses what this controller (or its containment ancestors) presents, with everything
  // presented above it; on a presented controller with nothing presented, dismisses itself. The
  // completion runs on the main queue after the transition, also when there was nothing to
  // dismiss.
  void dismiss(bool animated, std::function<void()> completion = {});
  // The controller presented by this one or by a containment ancestor.
  std::shared_ptr<UIViewController> presentedViewController() const;
  // The controller that presented this one or a containment ancestor.
  std::shared_ptr<UIViewController> presentingViewController() const;
  ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }
  // Where the popover points, for a controller whose style is popover on a pad; none on a phone
  // (it shows popovers as sheets) and for other styles. Made on first ask, then kept.
  std::shared_ptr<UIPopoverPresentationController> popoverPresentationController();
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }

  UIResponder* nextResponder() const override;

  // --- Storyboards (UIStoryboard.cpp) ---
  // The storyboard that made this controller; empty for one made in code.
  std::shared_ptr<UIStoryboard> storyboard() const;
  // Runs a segue of this controller's scene: prepare, then the transition. False when the scene
  // has no segue of that name or its destination cannot be made or found.
  bool performSegue(const std::string& identifier, UIResponder* sender);
  // Called on the source of every segue before its transition.
  virtual void prepare(UIStoryboardSegue& segue, UIResponder* sender) { (void)segue, (void)sender; }

  // This controller, its children and what it presents, depth first.
  void forEachInTree(const std::function<void(UIViewController&)>& visit);

  // Called by views when a tree enters or leaves a visible window: the controllers whose root
  // views are in it appear or disappear, unless a container runs their transition.
  static void viewTreeVisibilityChanged(UIView& root, bool wasVisible, bool isVisible);

 protected:
  // The children that appear and disappear with this controller: by default those whose views
  // are in this controller's view.
  virtual std::vector<std::shared_ptr<UIViewController>> appearanceChildren() const;
  std::shared_ptr<UIViewController> sharedController() {
    return std::static_pointer_cast<UIViewController>(weak_from_this().lock());
  }
  // Runs `finish` on the main queue: after transitionDuration-like `duration` when animated,
  // else on the next turn.
  static void finishTransition(bool animated, double duration, std::function<void()> finish);

 private:
  // The top of this controller's containment tree.
  UIViewController* containmentRoot();

  std::shared_ptr<UIView> view_;
  std::optional<std::string> title_;
  std::shared_ptr<UINavigationItem> navigationItem_;
  std::shared_ptr<UITabBarItem> tabBarItem_;
  std::weak_ptr<UIViewController> parent_;
  std::vector<std::shared_ptr<UIViewController>> children_;
  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::automatic;
  std::shared_ptr<UIPopoverPresentationController> popover_;
  Appearance appearance_ = Appearance::disappeared;
  bool appearanceAnimated_ = false;
  bool transitionManaged_ = false;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  // Where a storyboard controller came from, and how its scene lays out its view.
  friend class UIStoryboard;
  std::shared_ptr<const StoryboardOrigin> storyboardOrigin_;
  bool loadViewFromStoryboard();
};

}  // namespace platform::ui
