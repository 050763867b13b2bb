#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/SplashScreenRouter.h"
#include "platform/json/JsonFwd.h"
#include "platform/ui/UIViewController.h"

namespace tallowmere {

// The first screen of every window, and where sign-out and reset return to. It brings the stored
// service URL and tenant code in step with the app-wide values, notices an app update, asks the
// server on every appearance whether this app version is supported, and then decides the first
// screen: sign-in, home, or a silent sign-in through its router. A wrong setup or an unsupported
// version keeps the user here with a pop-up that leads only to the settings screen.
class SplashScreenViewController : public platform::ui::UIViewController {
 public:
  // The scene "SplashScreenViewController" of the storyboard "Onboarding"; a plain controller
  // when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  // Puts the splash scene in storyboard "Onboarding" (once).
  static void registerScenes();
  std::string_view className() const override { return "Tallowmere.SplashScreenViewController"; }

  // Set when the screen wakes from its storyboard.
  std::shared_ptr<SplashScreenRouterInput> router;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // The app's version and build as the bundle gives them.
  static std::string appVersion();
  static std::string appBuild();

  // Sends the version check; its answer goes to handleAppVersions on the main queue.
  void getAppVersions(bool forceUpdate);
  void handleAppVersions(const platform::json::Value& json, int statusCode);
  void decideFirstScreen();
  void showSignIn();
  void showIncorrectSetupPopup();
  // No answer from the service: says so and offers to check the versions again.
  void showServiceUnreachable();
  void openSettingsForReset();
  // The failure pop-up with the retry button titled "Reset Service Url".
  void presentSetupFailurePopup(std::string title, std::string message,
                                std::function<void(std::optional<bool>)> handler);

 private:
  void reconcileSettings();
  void checkForAppUpdate();
  void showVersionMismatch(const std::string& serverVersion);
  std::weak_ptr<SplashScreenViewController> weakSelf();
};

// Gives a splash screen its router.
class SplashScreenConfigurator {
 public:
  static SplashScreenConfigurator& shared();
  void configure(SplashScreenViewController& viewController);

 private:
  SplashScreenConfigurator() = default;
};

}  // namespace tallowmere
