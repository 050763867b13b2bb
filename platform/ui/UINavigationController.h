#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIViewController.h"

namespace platform::ui {

class UINavigationBar;
class UINavigationController;

class UINavigationControllerDelegate {
 public:
  virtual ~UINavigationControllerDelegate() = default;
  virtual void willShow(UINavigationController& navigationController,
                        UIViewController& viewController, bool animated) {
    (void)navigationController, (void)viewController, (void)animated;
  }
  virtual void didShow(UINavigationController& navigationController,
                       UIViewController& viewController, bool animated) {
    (void)navigationController, (void)viewController, (void)animated;
  }
};

// A stack of screens under a navigation bar. The stack changes at once; the screens' views and
// their appearance calls follow when the transition ends (on the next turn of the main queue,
// or after transitionDuration when animated). The bar lies above the content, so it is drawn
// over it and hit first.
class UINavigationController : public UIViewController {
 public:
  static constexpr double transitionDuration = 0.35;

  UINavigationController();
  explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController);

  std::string_view className() const override { return "UINavigationController"; }

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                          bool animated = false);
  std::shared_ptr<UIViewController> topViewController() const;
  // The top screen, or what it presents.
  std::shared_ptr<UIViewController> visibleViewController() const;

  void pushViewController(std::shared_ptr<UIViewController> controller, bool animated);
  // The popped screen; nothing when only the root is left.
  std::shared_ptr<UIViewController> popViewController(bool animated);
  // The popped screens; nothing when `controller` is not in the stack or already on top.
  std::vector<std::shared_ptr<UIViewController>> popToViewController(
      const UIViewController& controller, bool animated);
  std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);

  const std::shared_ptr<UINavigationBar>& navigationBar();
  bool isNavigationBarHidden() const;
  void setNavigationBarHidden(bool hidden, bool animated = false);

  std::shared_ptr<UINavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UINavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void loadView() override;
  void viewDidLayoutSubviews() override;

 protected:
  // Only the top screen appears and disappears with the stack.
  std::vector<std::shared_ptr<UIViewController>> appearanceChildren() const override;

 private:
  // A root given to the constructor becomes a child once the controller is shared.
  void adoptStack();
  void changeStack(std::vector<std::shared_ptr<UIViewController>> stack, bool animated);
  void showTopItem();
  CGRect contentFrame() const;

  std::vector<std::shared_ptr<UIViewController>> stack_;
  std::shared_ptr<UINavigationBar> navigationBar_;
  std::weak_ptr<UINavigationControllerDelegate> delegate_;
};

}  // namespace platform::ui
