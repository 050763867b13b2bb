/*
 * Builds two full-screen pop-ups in code over a view controller's view: a dimmed backdrop with a
 * title, a message and buttons stacked below. Every button removes its pop-up before running its
 * action. The submit-failure pop-up shows only while AppManager's customPopupDisplayed flag is
 * clear, and only its Retry clears the flag again; the version-mismatch pop-up ignores the flag.
 * capitalized title-cases text word by word with ICU.
 */
#include "app/ui/StartupPopups.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;
using platform::ui::UIButton;
using platform::ui::UIColor;
using platform::ui::UILabel;
using platform::ui::UIView;

constexpr double kMargin = 24;
constexpr double kButtonHeight = 44;

std::shared_ptr<UILabel> popupLabel(const std::optional<std::string>& text, double y, double width,
                                    double height) {
  auto label = std::make_shared<UILabel>(CGRect{{kMargin, y}, {width, height}});
  label->setNumberOfLines(0);
  label->setText(text.value_or(""));
  return label;
}

// A button of the pop-up that takes the pop-up away, then runs `action`.
std::shared_ptr<UIButton> popupButton(const std::shared_ptr<UIView>& popup, std::string title,
                                      CGRect frame, std::function<void()> action) {
  auto button = std::make_shared<UIButton>(UIButton::ButtonType::custom, frame);
  button->setTitle(std::move(title));
  // Weak, because the pop-up owns the button and the button owns this action; a strong capture
  // would keep the pop-up alive through its own button. If the pop-up is already gone, the action
  // still runs.
  std::weak_ptr<UIView> weakPopup = popup;
  button->addAction(
      [weakPopup, action = std::move(action)](platform::ui::UIControl&) {
        if (auto shown = weakPopup.lock()) shown->removeFromSuperview();
        action();
      },
      platform::ui::UIControl::touchUpInside);
  popup->addSubview(button);
  return button;
}

// The backdrop over the owner's whole view with the title and message.
std::shared_ptr<UIView> popupOver(platform::ui::UIViewController& owner, std::int64_t tag,
                                  const std::optional<std::string>& title,
                                  const std::optional<std::string>& message) {
  const auto bounds = owner.view()->bounds();
  auto popup = std::make_shared<UIView>(bounds);
  popup->setTag(tag);
  popup->setBackgroundColor(UIColor(0, 0, 0, 0.62));
  // The title sits at y 120 and is 44 high; the message sits at y 170 and is 200 high. Both are as
  // wide as the view minus 24 on each side.
  const double width = bounds.size.width - 2 * kMargin;
  popup->addSubview(popupLabel(title, 120, width, 44));
  popup->addSubview(popupLabel(message, 170, width, 200));
  return popup;
}

// Row 0 sits at y 390 and row 1 at 446, each 44 high with 12 between.
CGRect buttonFrame(const UIView& popup, int row) {
  const double width = popup.bounds().size.width - 2 * kMargin;
  return {{kMargin, 390 + row * (kButtonHeight + 12)}, {width, kButtonHeight}};
}

}  // namespace

void presentSubmitFailurePopup(std::shared_ptr<platform::ui::UIViewController> owner,
                               std::optional<std::string> title, std::optional<std::string> message,
                               std::string retryTitle, PopupHandler handler) {
  platform::dispatch::mainQueue().async([=] {
    auto& manager = AppManager::shared();
    // A request made while another custom pop-up is up, or with a null owner, is dropped and its
    // handler is never called.
    if (!owner || manager.customPopupDisplayed) return;
    auto popup = popupOver(*owner, kSubmitFailurePopupTag, title, message);
    owner->view()->addSubview(popup);
    manager.customPopupDisplayed = true;
    // The view's Close button stays hidden: Retry is the only way on.
    popupButton(popup, retryTitle, buttonFrame(*popup, 0), [handler] {
      // The flag is cleared before the handler runs, so the handler may present the pop-up again.
      AppManager::shared().customPopupDisplayed = false;
      if (handler) handler(false);
    });
  });
}

void presentVersionMismatchPopup(std::shared_ptr<platform::ui::UIViewController> owner,
                                 std::optional<std::string> title,
                                 std::optional<std::string> message,
                                 std::optional<std::string> noTitle,
                                 std::optional<std::string> yesTitle, bool singleButton,
                                 bool dismissOnYes, PopupHandler handler) {
  (void)dismissOnYes;  // the mismatch layout's Yes always takes the pop-up away
  // Logged on the calling queue, even when the owner turns out to be null.
  analyticsService().logScreenView("VersionMismatchPopup");
  LogManager::shared().logUserEvent("VersionMismatchPopup");
  platform::dispatch::mainQueue().async([=] {
    if (!owner) return;
    auto popup = popupOver(*owner, kAppUpdatePopupTag, title, message);
    // A missing or empty button title falls back to "Yes" or "No".
    const auto titled = [](const std::optional<std::string>& text, const char* own) {
      return text && !text->empty() ? *text : std::string(own);
    };
    popupButton(popup, titled(yesTitle, "Yes"), buttonFrame(*popup, 0), [handler] {
      if (handler) handler(true);
    });
    if (!singleButton) {
      popupButton(popup, titled(noTitle, "No"), buttonFrame(*popup, 1), [handler] {
        if (handler) handler(false);
      });
    }
    owner->view()->addSubview(popup);
  });
}

std::string capitalized(std::string_view text) {
  auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(
      icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
  // If ICU cannot create the word iterator, the text comes back unchanged.
  if (U_FAILURE(status)) return std::string(text);
  // Under the root locale, each word gets an upper-case first letter and a lower-case rest, so
  // "hELLO wORLD" becomes "Hello World".
  unicode.toTitle(words.get(), icu::Locale::getRoot());
  std::string result;
  return unicode.toUTF8String(result);
}

}  // namespace tallowmere
