#pragma once

#include <memory>

#include "platform/ui/UIView.h"

namespace platform::ui {

class UIViewController;
class UIWindowScene;

// The root of a view tree on screen. A window starts hidden; shown, it loads its root view
// controller's view and lays it over its bounds. Presented controllers' views go on top of it.
// In an app launched with scenes a window shows only in a connected scene: one made without a
// scene stays off screen, and its root's view never loads.
class UIWindow : public UIView {
 public:
  // Screen-sized.
  UIWindow();
  explicit UIWindow(CGRect frame);
  // Screen-sized, in a scene.
  explicit UIWindow(const std::shared_ptr<UIWindowScene>& windowScene);
  ~UIWindow() override;

  std::string_view className() const override { return "UIWindow"; }

  const std::shared_ptr<UIViewController>& rootViewController() const { return root_; }
  // Replacing the root takes the old controller's tree off the window (presented controllers
  // too) and lets it go.
  void setRootViewController(std::shared_ptr<UIViewController> controller);

  void makeKey();
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  void setHidden(bool hidden) override;
  std::shared_ptr<UIWindowScene> windowScene() const { return windowScene_.lock(); }
  // Shown, and in a connected scene when the app uses scenes (UIScene.cpp).
  bool isOnScreen() const;

  // The device profile's insets.
  UIEdgeInsets safeAreaInsets() const;

  std::shared_ptr<UIResponder> firstResponder() const { return firstResponder_.lock(); }
  void setFirstResponder(const std::shared_ptr<UIResponder>& responder) {
    firstResponder_ = responder;
  }

  // One finger down at `from` and up at `to` (window coordinates): hit testing picks the view,
  // which gets the touches through the responder chain while gesture recognisers watch. Returns
  // the view that was hit, or nothing when no view was hit or the application ignores touches.
  std::shared_ptr<UIView> sendTouch(CGPoint from, CGPoint to);

 private:
  void installRootView();

  std::shared_ptr<UIViewController> root_;
  std::weak_ptr<UIResponder> firstResponder_;
  std::weak_ptr<UIWindowScene> windowScene_;
};

}  // namespace platform::ui
