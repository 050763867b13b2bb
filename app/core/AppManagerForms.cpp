#include "app/core/AppManager.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/ui/UIViewController.h"

namespace tallowmere {

void AppManager::setUpFormsEngine(
    bool isInitialSetup, const std::shared_ptr<platform::ui::UIViewController>& presenter) {
  (void)isInitialSetup, (void)presenter;
  platform::forms::FormRepositoryConfiguration::sharedInstance().offlineMode = isOfflineMode();
  QuillmoorUserAuthenticated = isUserSignedIn(false);
}

void AppManager::launchForms(const std::shared_ptr<platform::ui::UIViewController>& presenter,
                             int launchKind, const std::string& unitNumber) {
  if (!presenter) return;
  isQuillmoorActive = true;
  platform::forms::FormManager::sharedInstance().launch(
      {launchKind, unitNumber, std::string(presenter->className())});
}

}  // namespace tallowmere
