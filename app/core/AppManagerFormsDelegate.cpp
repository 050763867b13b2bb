// The app's answers to the forms engine's delegate requirements.
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/BearerToken.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/procedures/GenerateJWTTokenAPIProcedure.h"
#include "app/shell/ContainerViewController.h"
#include "app/ui/Presenters.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/forms/FormsAnalyticsRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

namespace {

// Gives null when there is no window, no root controller, or a root of another type, and callers
// then skip their tab or menu work.
std::shared_ptr<ContainerViewController> containerAtRoot(AppManager& manager) {
  const auto window = manager.window.get();
  return std::dynamic_pointer_cast<ContainerViewController>(window ? window->rootViewController()
                                                                   : nullptr);
}

}  // namespace

// Pops to the root first when isNewSerialNumber is set, then shows the parent's navigation bar and
// removes the embedded screen. Tab selection and isQuillmoorActive are reset even when from is
// null.
void AppManager::didExitForms(const Screen& from) {
  if (from) {
    if (isNewSerialNumber) {
      if (const auto navigation = from->navigationController()) {
        navigation->popToRootViewController(true);
      }
    }
    if (const auto parent = from->parent()) {
      if (const auto navigation = parent->navigationController()) {
        navigation->setNavigationBarHidden(false);
      }
    }
    removeEmbeddedChild(from);
  }
  selectedTabIndex = -1;
  if (const auto container = containerAtRoot(*this)) {
    if (const auto bar = container->tabBar.get()) bar->setSelectedItem(nullptr);
  }
  isQuillmoorActive = false;
  LogManager::shared().logUserEvent("User exit from Quillmoor");
}

void AppManager::toggleMenu() {
  if (const auto container = containerAtRoot(*this)) container->toggleMenu();
}

// On failure the completion gets an empty token and a 401 error whose "error" entry holds the
// localized unauthorized text. On success the token is written and the defaults synchronized
// before the completion runs, so the completion sees the stored token.
void AppManager::generateToken(TokenCompletion completion) {
  auto procedure = std::make_shared<GenerateJWTTokenAPIProcedure>(
      savedUserTokenRequest(),
      [completion = std::move(completion)](const platform::json::Value& answer, int) {
        // A token comes as a quoted text; anything else, a lone character included, fails.
        const auto token = BearerToken::fromQuotedAnswer(answer);
        if (!token) {
          completion(
              "", platform::Error{"NSPOSIXErrorDomain",
                                  401,
                                  "The operation couldn't be completed.",
                                  {{"error", CoreDataManager::shared().localizedText(
                                                 "userIsUnauthorized", "User is unauthorized.")}}});
          return;
        }
        BearerToken::write(*token);
        platform::UserDefaults::standard().synchronize();
        completion(*token, std::nullopt);
      });
  procedure->setHeader = false;
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

void AppManager::updateUnitConfigInfo() {
  // Only posts the notification; any refresh is done by whatever observes that name.
  platform::NotificationCenter::defaultCenter().post("UpdateUnitConfigInfo");
}

void AppManager::setOrientationLocked(bool locked) { isOrientationLocked = locked; }

// Sets the value before asking for rotation, so the rotation attempt uses the new orientation.
void AppManager::setDeviceOrientation(int orientation) {
  auto& device = platform::ui::DeviceOrientation::shared();
  device.setOrientationValue(orientation);
  device.attemptRotationToDeviceOrientation();
}

// Both diagnosis methods pass their four texts straight to the Corvina log manager.
void AppManager::logSystemDiagnosis(const std::string& screen, const std::string& desc,
                                    const std::string& line, const std::string& function) {
  corvina::CorvinaLogManager::shared().logSystemDiagnosis(screen, desc, line, function);
}

void AppManager::logErrorDiagnosis(const std::string& screen, const std::string& desc,
                                   const std::string& line, const std::string& function) {
  corvina::CorvinaLogManager::shared().logErrorDiagnosis(screen, desc, line, function);
}

void AppManager::logUserEvent(const std::string& text) { LogManager::shared().logUserEvent(text); }

void AppManager::formsDidLoad(const platform::json::Value&) {}

void AppManager::hostVersionRequested() {}

void AppManager::formsDidUnload(const platform::json::Value&) {}

// Sends the screen name to analytics and also records it as a user event in the app log.
void AppManager::logScreenView(const std::string& screen) {
  analyticsService().logScreenView(screen);
  LogManager::shared().logUserEvent(screen);
}

// Goes to analytics only; unlike logScreenView, nothing is written to the app's user event log.
void AppManager::logEvent(const std::string& name, const std::string& screen) {
  analyticsService().logEvent(name, screen);
}

void AppManager::tokenRenewed() { LogManager::shared().logUserEvent("Token_Renewed"); }

// The engine's own analytics are not sent (nor kept): only the app's events go to the service.
void AppManager::logFormsAnalytics(const platform::forms::FormsAnalyticsRequest&) {}

}  // namespace tallowmere
