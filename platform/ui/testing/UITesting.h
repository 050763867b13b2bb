#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class UIView;
class UIViewController;
class UIWindow;
}  // namespace platform::ui

// Drives and inspects the headless UI the way a person would use it: taps go through real hit
// testing, time moves on the main queue's virtual clock.
namespace platform::ui::testing {

// A fresh UI for one test: the main queue on a virtual clock with nothing pending, no windows,
// the plain phone profile, the built-in fonts and text metrics, no animations, nothing ignoring
// touches. Undone at the end.
class UITestEnvironment {
 public:
  UITestEnvironment();
  ~UITestEnvironment();
  UITestEnvironment(const UITestEnvironment&) = delete;
  UITestEnvironment& operator=(const UITestEnvironment&) = delete;
};

// Puts `root` in a new key window, shows it and lets the main queue settle.
std::shared_ptr<UIWindow> showInWindow(std::shared_ptr<UIViewController> root);

struct TapResult {
  std::shared_ptr<UIView> hitView;  // what the finger landed on, if anything
  bool reached = false;             // the view asked for, or one inside it
  explicit operator bool() const { return reached; }
};

// A tap at the middle of `view`. Layout runs first, as it would before the screen shows. A tap
// that lands on another view (an overlay, a sibling above) goes there, as a real one would.
TapResult tap(const std::shared_ptr<UIView>& view);
// A tap at a point of the key window.
std::shared_ptr<UIView> tapAt(CGPoint point);
// A finger down at `from` and up at `to`, both in `view`'s coordinates.
TapResult touch(const std::shared_ptr<UIView>& view, CGPoint from, CGPoint to);
// Taps the button of the action with that title on the alert on top of the key window.
// False when no alert is up, it has no such action, or the tap was blocked.
bool tapAlertAction(const std::string& title);
void fireMemoryWarning();

// Runs what is due on the main queue (with layout and drawing).
void drain();
// Moves the virtual clock on, running what falls due.
void advance(double seconds);

// The screen on top of the key window: through navigation stacks, selected tabs and presented
// controllers.
std::shared_ptr<UIViewController> topScreen();
// The stack of the navigation controller that shows the top screen; empty without one.
std::vector<std::shared_ptr<UIViewController>> navigationStack();

// Searches of the key window's tree, depth first in subview order, hidden views included.
std::vector<std::shared_ptr<UIView>> allViews();
std::shared_ptr<UIView> findByTag(std::int64_t tag);
// A view showing exactly this text (label, button title...).
std::shared_ptr<UIView> findByText(std::string_view text);
std::vector<std::shared_ptr<UIView>> findAllByClass(std::string_view className);

// The key window's tree as indented text, one view per line.
std::string dump();
std::string dump(const UIView& view);

}  // namespace platform::ui::testing
