// Reset: erases the logs, the store's files, the session, the user defaults, the forms engine's
// data, the analytics events, the caches and the keystore's items,
// then ends the app so that the next start is a first start.
#include <filesystem>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/SettingsSupport.h"
#include "app/settings/SettingsViewController.h"
#include "app/ui/LoadingUIButton.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"
#include "platform/ui/ApplicationSuspend.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;

namespace {

// What the app kept about its user outside the store and the logs: analytics events, caches and
// the keystore's items. Files about the device itself (location, camera, notifications) stay.
void eraseUserFiles() {
  // Each removal reports through an error_code instead of throwing, so a missing file does not
  // stop the reset.
  auto& home = platform::AppHome::shared();
  std::error_code error;
  std::filesystem::remove(home.root() / "Analytics" / "events.jsonl", error);
  std::filesystem::remove(platform::security::Keystore::folder() / "items.sealed", error);
  // Removes each entry directly inside the caches folder but keeps the folder itself. Iteration
  // stops at the first iterator error, while a failed removal of one entry is ignored and the loop
  // goes on.
  for (std::filesystem::directory_iterator entry(home.caches(), error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code removal;
    std::filesystem::remove_all(entry->path(), removal);
  }
}

// The diagnosis entry logged just before exit maps a key of 61 asterisks to the current UTC
// timestamp, plus fixed screen, description, line and function fields.
std::map<std::string, std::string> resetEntry() {
  return {{std::string(61, '*'), LogManager::utcTimestamp()},
          {"Screen", "Settings"},
          {"Description", "App reset"},
          {"Line_No", "761"},
          {"Function", "resetButtonTapped()"}};
}

}  // namespace

void SettingsViewController::resetButtonTapped(ui::UIButton& sender) { confirmReset(sender); }

// The analytics event is logged whether or not the user confirms. The focused text field is
// resigned first, so the keyboard is gone before the alert appears.
void SettingsViewController::confirmReset(ui::UIButton& sender) {
  AnalyticsService::shared().logEvent("ResetAppClick", "Settings");
  if (activeTextField) activeTextField->resignFirstResponder();
  auto alert = std::make_shared<ui::UIAlertController>(
      localized("ResetTitle", "Are you sure you wants to erase everything ?"),
      localized("ResetMessage",
                "Erasing all content and settings will delete all of forms, media, activities and "
                "settings.\n\n App will be automaticaly closed on erase. Kindly reopen the app "
                "afterwards."),
      ui::UIAlertController::Style::alert);
  alert->addAction(std::make_shared<ui::UIAlertAction>(
      localized("No", "No"), ui::UIAlertAction::Style::defaultStyle,
      [](ui::UIAlertAction&) { journey("Do not erase option selected."); }));
  // shared_from_this needs the button to be owned by a shared_ptr. Holding it this way keeps it
  // alive for the Erase action, while the screen is held weakly and erasing is skipped if it has
  // gone.
  const auto button = std::static_pointer_cast<ui::UIButton>(sender.shared_from_this());
  alert->addAction(std::make_shared<ui::UIAlertAction>(
      localized("Erase", "Erase"), ui::UIAlertAction::Style::destructive,
      [weak = weakScreen(), button](ui::UIAlertAction&) {
        if (auto screen = weak.lock()) screen->eraseEverything(*button);
      }));
  present(alert, true);
  journey("Reset App Selected");
}

void SettingsViewController::eraseEverything(ui::UIButton& sender) {
  // Only a LoadingUIButton shows a spinner; any other button is erased without one.
  const auto loading = std::dynamic_pointer_cast<LoadingUIButton>(sender.shared_from_this());
  if (loading) loading->showLoading();
  const auto button = std::static_pointer_cast<ui::UIButton>(sender.shared_from_this());
  // The log files go off the main queue; the store and the session are the main queue's.
  platform::dispatch::globalQueue().async([weak = weakScreen(), button] {
    corvina::CorvinaLogManager::shared().eraseAllDocuments();
    platform::dispatch::mainQueue().async([weak, button] {
      // These steps run whether or not the screen still exists; only the final step depends on it.
      CoreDataManager::shared().eraseStore();
      AppManager::shared().clearUserSession();
      eraseUserFiles();
      auto& defaults = platform::UserDefaults::standard();
      defaults.removePersistentDomain();
      defaults.synchronize();
      auto& forms = platform::forms::FormManager::sharedInstance();
      forms.eraseFormData();
      forms.eraseSettings();
      // The entry is built here, so its timestamp records the moment of erasing rather than the
      // moment of exit.
      const auto entry = resetEntry();
      if (auto screen = weak.lock()) {
        screen->finishReset(*button, entry);
      } else {
        // With the screen gone there is no spinner to hide, so the process exits at once and no
        // diagnosis entry or journey line is written.
        platform::exitProcess(0);
      }
    });
  });
}

void SettingsViewController::finishReset(ui::UIButton& sender,
                                         std::map<std::string, std::string> entry) {
  if (auto loading = std::dynamic_pointer_cast<LoadingUIButton>(sender.shared_from_this())) {
    loading->hideLoading();
  }
  // The app is suspended first. After 0.5 s the journey line and the diagnosis entry are written,
  // then the process exits with status 0.
  ui::suspendApplication();
  AppManager::shared().runOnMainAfterDelay(
      [entry = std::move(entry)] {
        journey("Erase all content option selected");
        corvina::CorvinaLogManager::shared().logErrorDiagnosis(entry);
        platform::exitProcess(0);
      },
      0.5);
}

}  // namespace tallowmere
