/*
 * Runs the shared application's window list, touch-blocking counter and URL opening. Windows are
 * held weakly: registerWindow prunes expired ones and skips duplicates, and windows() returns only
 * those still alive. open checks the URL with canOpenURL and then hands it to the installed
 * opener, or to an xdg-open one by default. It reports the result asynchronously on the main
 * queue.
 */
#include "platform/ui/UIApplication.h"

#include <algorithm>
#include <cctype>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/URLOpener.h"

namespace platform::ui {
namespace {

UIApplication::URLOpener defaultOpener() {
  return [](const std::string& url) { return openURLWithProgram("xdg-open", url); };
}

}  // namespace

UIApplication& UIApplication::shared() {
  static UIApplication application;
  return application;
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
  std::vector<std::shared_ptr<UIWindow>> live;
  for (const auto& window : windows_) {
    if (auto shown = window.lock()) live.push_back(std::move(shown));
  }
  return live;
}

void UIApplication::registerWindow(const std::shared_ptr<UIWindow>& window) {
  // Pruning first stops the list from filling up with destroyed windows and keeps the duplicate
  // check small.
  std::erase_if(windows_, [](const auto& known) { return known.expired(); });
  for (const auto& known : windows_) {
    if (known.lock() == window) return;
  }
  windows_.push_back(window);
}

void UIApplication::endIgnoringInteractionEvents() {
  if (ignoreCount_ > 0) --ignoreCount_;
}

bool UIApplication::canOpenURL(const std::string& url) const {
  auto colon = url.find(':');
  // "mailto:x" passes this check, while ":x" (colon first) and "1a:x" (digit first) are refused.
  if (colon == std::string::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return false;
  }
  // Checks only the scheme part before the first colon, so "a b:c" fails on the space. Later
  // colons may be followed by anything printable.
  bool plainScheme = std::all_of(
      url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon),
      [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
  bool printable =
      std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  return plainScheme && printable;
}

void UIApplication::open(const std::string& url, std::function<void(bool)> completion) {
  // The opener is consulted only for URLs that canOpenURL accepts.
  bool opened = canOpenURL(url) && (opener_ ? opener_ : defaultOpener())(url);
  if (!completion) return;
  // The result is always posted to the main queue and never delivered inline, even for a refused
  // URL.
  dispatch::mainQueue().async([completion = std::move(completion), opened] { completion(opened); });
}

void UIApplication::setURLOpener(URLOpener opener) { opener_ = std::move(opener); }

void UIApplication::sendMemoryWarning() {
  for (const auto& window : windows()) {
    if (const auto& root = window->rootViewController()) {
      root->forEachInTree(
          [](UIViewController& controller) { controller.didReceiveMemoryWarning(); });
    }
  }
}

void UIApplication::resetForTesting() {
  windows_.clear();
  keyWindow_.reset();
  ignoreCount_ = 0;
  badgeNumber_ = 0;
  opener_ = nullptr;
  UIScreen::main().setBrightness(0.5);
}

}  // namespace platform::ui
