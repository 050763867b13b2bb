#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/SettingsViewController.h"
#include "tests/app/shell/ShellFixture.h"

namespace tests {

// The title and message of a pop-up on screen.
struct ShownPopup {
  std::string title;
  std::string message;
};

// The settings screen pushed on a navigation controller in the app's key window, against the
// demo server; ending the app is recorded instead of done.
class SettingsTest : public ShellTest {
 protected:
  SettingsTest();
  ~SettingsTest() override;

  // Pushes a new settings screen over a plain first screen and lets it appear.
  std::shared_ptr<tallowmere::SettingsViewController> openSettings(bool troubleSigningIn);
  // Replaces the text of a connection field.
  static void enter(const tallowmere::Outlet<tallowmere::ImageTextField>& field,
                    const std::string& text);
  static void tapButton(const std::shared_ptr<platform::ui::UIButton>& button);

  static std::optional<ShownPopup> failurePopup();
  static std::optional<ShownPopup> successPopup();
  static std::optional<std::string> validationPopup();
  static std::optional<ShownPopup> confirmationPopup();
  // Taps the OK (or Yes/No of a confirmation) button of the pop-up on screen.
  static bool tapPopupButton(const std::string& which);
  // Taps the action of the alert on top and lets the alert go, which runs the action's handler.
  bool answerAlert(const std::string& action);
  // The title and message of the alert on top, if one is up.
  static std::optional<ShownPopup> alertShown();

  // The images shown on the screen's navigation bar, left side then right.
  static std::vector<std::string> barIcons(platform::ui::UIViewController& screen);
  // Lets the request threads answer and the main queue run their answers.
  void settle();

  std::shared_ptr<tallowmere::SettingsViewController> settings;
  std::vector<int> exits;
};

}  // namespace tests
