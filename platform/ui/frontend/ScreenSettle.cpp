#include "platform/ui/frontend/ScreenSettle.h"

#include "platform/dispatch/GlobalQueue.h"
#include "platform/operations/ProceduresInFlight.h"
#include "platform/ui/HitTestProbe.h"
#include "platform/ui/ScreenMotion.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/ViewWalk.h"

namespace platform::ui::frontend {
namespace {

// Whether `view` is `ancestor` or lies inside it.
bool isWithin(const UIView& view, const UIView& ancestor) {
  for (auto at = view.sharedView(); at; at = at->superview()) {
    if (at.get() == &ancestor) return true;
  }
  return false;
}

// A loader a person sees: nothing of another screen lies over its middle.
bool isUncovered(UIWindow& window, const UIView& loader) {
  const HitTestProbe probe;
  const CGRect frame = frameInWindow(loader);
  const auto hit = window.hitTest({frame.midX(), frame.midY()});
  return !hit || isWithin(*hit, loader) || isWithin(loader, *hit);
}

bool showsSpinningLoader(UIWindow& window, const UIView& view) {
  if (!isShown(view)) return false;
  if (auto* loader = dynamic_cast<const UIActivityIndicatorView*>(&view);
      loader != nullptr && loader->isAnimating()) {
    return isUncovered(window, view);
  }
  for (const auto& subview : view.subviews()) {
    if (subview && showsSpinningLoader(window, *subview)) return true;
  }
  return false;
}

}  // namespace

bool isSettled(UIWindow& window) {
  // Server calls and work sent to the background (a camera starting) are part of a screen's
  // coming in.
  return screenMotionsInFlight() == 0 && operations::proceduresInFlight() == 0 &&
         !dispatch::globalQueue().isBusy() && !showsSpinningLoader(window, window);
}

}  // namespace platform::ui::frontend
