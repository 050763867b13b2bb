#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class NibBuilder;
class NSLayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;
class UIResponder;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;

// The common layout of the pop-up interface files: a clear view over the screen holding a white
// card with a status image, an optional title and a message, laid out top down with constraints
// and centred. A caller adds its button or button row below the message and the card grows with
// the title's and message's wrapped text; an older caller adds views at `bottom` and closes the
// card at a fixed height, the title and message then keeping their fixed heights.
struct PopupCard {
  std::shared_ptr<platform::ui::UIView> content;
  std::shared_ptr<platform::ui::UIView> card;
  std::shared_ptr<platform::ui::UIImageView> image;
  std::shared_ptr<platform::ui::UILabel> title;  // when asked for
  std::shared_ptr<platform::ui::UILabel> message;
  platform::ui::CGFloat width = 0;   // of the card
  platform::ui::CGFloat bottom = 0;  // below the message at its fixed height, in the card
  std::shared_ptr<platform::ui::NSLayoutConstraint> titleHeight;    // fixed, until closed below
  std::shared_ptr<platform::ui::NSLayoutConstraint> messageHeight;  // fixed, until closed below
  std::shared_ptr<platform::ui::NSLayoutConstraint> messageTop;  // below the title, else the image

  // The gap between the image and the title, and below the message.
  static constexpr platform::ui::CGFloat kGap = 10;

  struct Look {
    const char* imageName;
    bool withTitle;
    platform::ui::CGFloat messageSize;
  };

  // Sized to the owner's bounds (the screen, for pop-ups).
  static PopupCard make(platform::ui::NibBuilder& nib, const platform::ui::UIResponder* owner,
                        const Look& look);
  // Gives the card a fixed height.
  void close(platform::ui::CGFloat height) const;
  // Ends the card `gap` below the view; the title and message take the height of their text.
  void closeBelow(platform::ui::UIView& view, platform::ui::CGFloat gap) const;
  // A pop-up button centred below the message, closing the card below it.
  void addButtonBelowMessage(const std::shared_ptr<platform::ui::UIView>& button) const;
  // A row as wide as the card below the message, ending the card.
  void addRowBelowMessage(const std::shared_ptr<platform::ui::UIView>& row) const;
  // Re-centres the card at the height it has now.
  static void centre(platform::ui::UIView& card, platform::ui::CGSize screen);
};

// Runs a copy of a button's closure, so a closure that takes its own view away still finishes.
inline void runCopyOf(std::function<void()> closure) { closure(); }

// The blue OK-style button of the pop-ups, centred in a card of `cardWidth` at `y`.
std::shared_ptr<BorderedButton> makePopupButton(platform::ui::NibBuilder& nib,
                                                platform::ui::CGFloat cardWidth,
                                                platform::ui::CGFloat y, const std::string& title);
// A plain button of a two-button row: blue title on white.
std::shared_ptr<platform::ui::UIButton> makeRowButton(platform::ui::NibBuilder& nib,
                                                      platform::ui::CGRect frame,
                                                      const std::string& title);
// The round close button at the card's top right.
std::shared_ptr<platform::ui::UIButton> makeCloseButton(platform::ui::NibBuilder& nib,
                                                        platform::ui::CGFloat cardWidth);
// The title for the normal state, only when given and not empty.
void setTitleWhenGiven(platform::ui::UIButton& button, const std::optional<std::string>& title);
// A one-point line.
std::shared_ptr<platform::ui::UIView> makeSeparator(platform::ui::NibBuilder& nib,
                                                    platform::ui::CGRect frame);

}  // namespace tallowmere
