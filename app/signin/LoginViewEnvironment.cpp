// The sign-in environment step of the sign-in screen: the tenant's AD settings, version texts and
// sign-in image.
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/ADEnvironmentDetails.h"
#include "app/procedures/LaunchAPIProcedure.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/ImageURLText.h"
#include "app/signin/LoginViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/net/RequestURL.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UIImageView.h"
#include "platform/webimage/WebImageCache.h"
#include "platform/webimage/WebImageDownloader.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// Same disk-cache key as in LoginViewController.cpp, where setupView reads the image back.
constexpr const char* kLoginImageKey = "LogInImage";
// Defaults key holding the modified date of the last image the cache stored; fetchADEnvironment
// passes it along when offline.
constexpr const char* kImageModifiedDateKey = "appImageModifiedDate";

// Runs the set-up step on the main queue while the screen exists.
void setUpOnMain(const std::weak_ptr<LoginViewController>& screen) {
  platform::dispatch::mainQueue().async([screen] {
    if (const auto shown = screen.lock()) shown->setupView();
  });
}

}  // namespace

void LoginViewController::fetchADEnvironment() {
  // Offline there is no request: loadLoginImage finds no connection and only shows the cached
  // image, and the loader is never shown on this path.
  if (!AppManager::shared().isConnected()) {
    const auto& defaults = platform::UserDefaults::standard();
    loadLoginImage("", defaults.boolean(defaults_keys::ADEnabledStatus),
                   defaults.string(kImageModifiedDateKey).value_or(""));
    return;
  }
  showLoader(*this, true);
  platform::operations::ProcedureQueue queue;
  // The request's callback holds the screen only weakly, so the answer's stores still happen if
  // the screen is gone.
  queue.add(std::make_shared<LaunchAPIProcedure>(
      Launch::Request{Value{{"TenantCode", tenantCode()}}},
      [screen = std::weak_ptr(sharedScreen())](const Value& json, int statusCode) {
        handleADEnvironmentResponse(screen, json, statusCode);
      }));
}

void LoginViewController::handleADEnvironmentResponse(
    const std::weak_ptr<LoginViewController>& screen, const Value& json, int statusCode) {
  // Only 200 or 201 with an object body count; anything else, such as 404 or an array body, leaves
  // the handler's settings unchanged and only runs setupView.
  if ((statusCode != 200 && statusCode != 201) || !json.is_object()) {
    setUpOnMain(screen);
    return;
  }
  const ADEnvironmentDetails details(json);
  // The settings object may be missing; then the handler keeps having none.
  std::optional<AzureConfiguration> azure;
  if (platform::json::holdsObject(json, "azureConfiguration")) azure = details.azureConfiguration;
  auto& handler = AzureLoginHandler::shared();
  // The configuration is set before applyAzureConfiguration, which works from what was just
  // stored.
  handler.setAzureConfigDetails(std::move(azure));
  handler.applyAzureConfiguration();
  AppManager::shared().saveADEnvironment(details);

  // The Azure area follows isAzureAD on the main queue, overriding what viewDidLoad chose from the
  // stored flag.
  platform::dispatch::mainQueue().async([screen, isAzureAD = details.isAzureAD] {
    const auto shown = screen.lock();
    if (shown && shown->azureLoginView) shown->azureLoginView->setHidden(!isAzureAD);
  });
  // The image step runs only while the screen lives; otherwise only the stores above happen.
  if (const auto shown = screen.lock()) {
    shown->loadLoginImage(details.appImage, details.adEnabled, details.appImageModifiedDate);
  }
}

void LoginViewController::loadLoginImage(const std::string& imageURL, bool adEnabled,
                                         const std::string& modifiedDate) {
  const std::weak_ptr<LoginViewController> screen = sharedScreen();
  // Offline, setupView is not run, so the labels keep their earlier layout and only the cached
  // image is shown.
  if (!AppManager::shared().isConnected()) {
    platform::dispatch::mainQueue().async([screen] {
      const auto shown = screen.lock();
      if (!shown) return;
      // The connection went while the environment was asked for: its loader must not stay.
      showLoader(*shown, false);
      if (!shown->loginImageView) return;
      if (auto cached =
              platform::webimage::WebImageCache::shared().imageFromDiskCache(kLoginImageKey)) {
        shown->loginImageView->setImage(std::move(cached));
      }
    });
    return;
  }
  const std::string url = preparedImageURL(imageURL);
  // An empty or unsendable URL skips the download but still runs setupView, which also hides the
  // loader.
  if (url.empty() || !platform::net::isSendableURL(url)) {
    setUpOnMain(screen);
    return;
  }
  // The download error is ignored; a null image still leads to setupView, which keeps the previous
  // model.
  platform::webimage::WebImageDownloader::shared().downloadImage(
      url, [screen, adEnabled, modifiedDate](std::shared_ptr<platform::ui::UIImage> image,
                                             const std::optional<platform::Error>&) {
        handleLoginImageDownload(screen, std::move(image), adEnabled, modifiedDate);
      });
}

void LoginViewController::handleLoginImageDownload(const std::weak_ptr<LoginViewController>& screen,
                                                   std::shared_ptr<platform::ui::UIImage> image,
                                                   bool adEnabled,
                                                   const std::string& modifiedDate) {
  // Only a real image is cached, and the modified date is written only when the cache reports
  // success, so the stored date belongs to a kept image.
  if (image) {
    platform::webimage::WebImageCache::shared().storeImage(
        image, kLoginImageKey, true, [&modifiedDate](bool stored) {
          if (!stored) return;
          auto& defaults = platform::UserDefaults::standard();
          defaults.setString(kImageModifiedDateKey, modifiedDate);
          defaults.synchronize();
        });
  }
  platform::dispatch::mainQueue().async([screen, image, adEnabled] {
    const auto shown = screen.lock();
    if (!shown) return;
    // The model is the screen's: it changes on the main queue, where the screen reads it.
    if (image) shown->splashViewModel = SplashScreen::ViewModel{image, "", adEnabled};
    shown->setupView();
  });
}

}  // namespace tallowmere
