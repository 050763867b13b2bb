#pragma once
// Small operations on views, view controllers, fonts and numbers that the speed-test screen uses
// and that host apps may use too. Main queue, except rounded().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIFont.h"

namespace platform::ui {
class UIActivityIndicatorView;
class UIView;
class UIViewController;
}  // namespace platform::ui

namespace corvina {

// Tag of the loader's dimming view.
inline constexpr std::int64_t loaderTag = 789456123;

// Covers the host's root view with a dimmed, touch-blocking loader (startAnimate true) or takes
// every such loader off again (false; an absent value counts as false). Returns the spinner this
// call built, which is never shown after a stop.
std::shared_ptr<platform::ui::UIActivityIndicatorView> customActivityIndicatory(
    platform::ui::UIViewController& receiver, platform::ui::UIViewController& host,
    std::optional<bool> startAnimate = true, const std::string& loadingTitle = "");

// An alert with one button, titled by the host's "OK" text (capitalised word by word), on
// `receiver`.
void showAlert(platform::ui::UIViewController& receiver, const std::string& title,
               const std::string& message, platform::ui::UIAlertAction::Handler okAction = nullptr);

// The next change of the view's content cross-fades over `duration` seconds.
void fadeTransition(platform::ui::UIView& view, double duration);
// Shows the view and turns it one full turn per `duration` seconds, for ever; a view that already
// turns keeps its first duration.
void rotate(platform::ui::UIView& view, double duration = 1.0);
bool isRotating(const platform::ui::UIView& view);
// Stops the turn, if any, and sets the view's hidden flag to `hideAfterRotation`.
void stopRotating(platform::ui::UIView& view, bool hideAfterRotation = true);

// A point size scaled to the screen width (phones), or raised by twice the width ratio (pads).
double getRelativeFontSize(double fontSize);
double relativeFontSize(double fontSize, double screenWidth, bool isPad);
platform::ui::UIFont getRelativeFont(const platform::ui::UIFont& font, double size);
// The same face with these traits, or the font unchanged when its family has no such face.
platform::ui::UIFont withTraits(const platform::ui::UIFont& font, std::uint32_t traits);
platform::ui::UIFont bold(const platform::ui::UIFont& font);
platform::ui::UIFont italic(const platform::ui::UIFont& font);

// Rounded to `places` decimal places, halves away from zero (in binary floating point: 1.005 to
// two places gives 1.0).
double rounded(double value, int places);

}  // namespace corvina
