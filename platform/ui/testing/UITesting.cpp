/*
 * Test helpers that drive the headless UI through the key window. UITestEnvironment resets every
 * shared UI singleton around a test and switches the main queue to its virtual clock. The tap
 * functions run a display cycle and then send touches through the window's own hit testing, and
 * drain and advance let queued work and layout catch up. Searches and dumps walk the key window's
 * tree depth first, and topScreen descends through navigation, tab and presented controllers.
 * Without a key window, most helpers return empty, null or false.
 */
#include "platform/ui/testing/UITesting.h"

#include <sstream>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/DisplayCycle.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/KeyboardAvoidanceManager.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui::testing {
namespace {

// Puts each piece of shared UI state back to its start. It is called when a test starts and again
// when it ends, so one test's windows, queued work, fonts or drop-downs don't carry into the next.
void resetUI() {
  dispatch::mainQueue().resetForTesting();
  UIApplication::shared().resetForTesting();
  DeviceProfile::resetForTesting();
  UIFont::resetFacesForTesting();
  setTextMetrics(nullptr);
  resetViewAnimationsForTesting();
  resetApplicationLifecycleForTesting();
  DropDown::resetForTesting();
  UIPageControl::resetAppearanceForTesting();
  KeyboardAvoidanceManager::shared().resetForTesting();
}

// Descends to the controller actually showing and repeats from each step: a navigation controller
// goes to its visible one, a tab controller to its selected one, then any presented controller. A
// navigation controller with no visible controller falls through to the presented check, and is
// itself the top when nothing is presented.
std::shared_ptr<UIViewController> topOf(std::shared_ptr<UIViewController> base) {
  if (!base) return nullptr;
  if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(base)) {
    if (auto visible = navigation->visibleViewController()) return topOf(visible);
  }
  if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(base)) {
    if (auto selected = tabs->selectedViewController()) return topOf(selected);
  }
  if (auto presented = base->presentedViewController()) return topOf(presented);
  return base;
}

void collect(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& views) {
  views.push_back(view);
  for (const auto& subview : view->subviews()) collect(subview, views);
}

// Each depth adds two spaces of indent. Tag, controller and alpha appear only when they differ
// from the plain case (tag 0, no controller, alpha 1). A hidden view is marked hidden and its
// subviews are left out, unlike allViews, which includes them.
void dumpInto(const UIView& view, int depth, std::ostringstream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << view.className() << ' '
      << view.frame();
  if (auto details = view.debugDetails(); !details.empty()) out << ' ' << details;
  if (view.tag() != 0) out << " tag=" << view.tag();
  if (auto* controller = view.viewController()) out << " controller=" << controller->className();
  if (view.alpha() < 1) out << " alpha=" << formatPoints(view.alpha());
  if (view.isHidden()) {
    out << " hidden\n";
    return;
  }
  out << '\n';
  for (const auto& subview : view.subviews()) dumpInto(*subview, depth + 1, out);
}

}  // namespace

// Reset comes first and the virtual clock second, so nothing queued before the test runs on it;
// the destructor does the same with the clock switched off.
UITestEnvironment::UITestEnvironment() {
  resetUI();
  dispatch::mainQueue().useVirtualClock(true);
}

UITestEnvironment::~UITestEnvironment() {
  resetUI();
  dispatch::mainQueue().useVirtualClock(false);
}

std::shared_ptr<UIWindow> showInWindow(std::shared_ptr<UIViewController> root) {
  auto window = std::make_shared<UIWindow>();
  window->setRootViewController(std::move(root));
  window->makeKeyAndVisible();
  // Lets the work queued by showing the root run, and layout happen, before the window is handed
  // back.
  drain();
  return window;
}

TapResult touch(const std::shared_ptr<UIView>& view, CGPoint from, CGPoint to) {
  UIWindow* window = view ? view->window() : nullptr;
  // A null view, or one in no window, gives the default result: no hit and not reached.
  if (window == nullptr) return {};
  // Pending layout runs first, so hit testing sees the frames the screen would show.
  DisplayCycle::runNow();
  auto hit = window->sendTouch(view->convert(from, nullptr), view->convert(to, nullptr));
  return {hit, hit && hit->isDescendant(*view)};
}

TapResult tap(const std::shared_ptr<UIView>& view) {
  if (!view) return {};
  // The middle of the bounds, in the view's own coordinates; finger down and up land on the same
  // point.
  CGPoint middle = view->bounds().mid();
  return touch(view, middle, middle);
}

std::shared_ptr<UIView> tapAt(CGPoint point) {
  auto window = UIApplication::shared().keyWindow();
  if (!window) return nullptr;
  DisplayCycle::runNow();
  // There is no target view here, so whatever was hit is returned without a reached check.
  return window->sendTouch(point, point);
}

bool tapAlertAction(const std::string& title) {
  auto alert = std::dynamic_pointer_cast<UIAlertController>(topScreen());
  if (!alert) return false;
  auto button = alert->buttonForAction(title);
  // Only a tap that reaches the action's button counts; an unknown title gives a null button and
  // false.
  return button && tap(button).reached;
}

void fireMemoryWarning() { UIApplication::shared().sendMemoryWarning(); }

void drain() {
  // Queued work runs first and the display cycle second, so views changed by that work are laid
  // out and drawn.
  dispatch::mainQueue().drain();
  DisplayCycle::runNow();
}

void advance(double seconds) {
  // After the clock moves, drain runs what the due work queued and lays out the result.
  dispatch::mainQueue().advance(dispatch::MainQueue::Duration(seconds));
  drain();
}

std::shared_ptr<UIViewController> topScreen() {
  auto window = UIApplication::shared().keyWindow();
  return window ? topOf(window->rootViewController()) : nullptr;
}

std::vector<std::shared_ptr<UIViewController>> navigationStack() {
  auto top = topScreen();
  auto navigation = top ? top->navigationController() : nullptr;
  // Empty when the top screen has no navigation controller.
  return navigation ? navigation->viewControllers()
                    : std::vector<std::shared_ptr<UIViewController>>{};
}

std::vector<std::shared_ptr<UIView>> allViews() {
  std::vector<std::shared_ptr<UIView>> views;
  if (auto window = UIApplication::shared().keyWindow()) collect(window, views);
  return views;
}

std::shared_ptr<UIView> findByTag(std::int64_t tag) {
  auto window = UIApplication::shared().keyWindow();
  return window ? window->viewWithTag(tag) : nullptr;
}

std::shared_ptr<UIView> findByText(std::string_view text) {
  for (const auto& view : allViews()) {
    // Exact comparison; the first match in depth-first order wins.
    if (view->displayedText() == text) return view;
  }
  return nullptr;
}

std::vector<std::shared_ptr<UIView>> findAllByClass(std::string_view className) {
  std::vector<std::shared_ptr<UIView>> found;
  for (const auto& view : allViews()) {
    // Compares the reported class name, so a subclass that reports its own name is not found under
    // its base's name.
    if (view->className() == className) found.push_back(view);
  }
  return found;
}

std::string dump(const UIView& view) {
  std::ostringstream out;
  dumpInto(view, 0, out);
  return out.str();
}

std::string dump() {
  auto window = UIApplication::shared().keyWindow();
  // Empty string when there is no key window.
  return window ? dump(*window) : std::string();
}

}  // namespace platform::ui::testing
