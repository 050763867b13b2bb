// The language pack: fetched again on demand, stored, and the forms engine restarted in its
// language mode, after which the app ends.
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/URLSessionProcedure.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LocalizationDetails.h"
#include "app/model/Localization_Data.h"
#include "app/procedures/GetLocalizationDataAPIProcedure.h"
#include "app/settings/SettingsSupport.h"
#include "app/settings/SettingsViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/FoundationExtensions.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/KeyboardAvoidanceManager.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;
namespace keys = defaults_keys;
using platform::json::Value;

namespace {

// Formats the current instant in UTC with the given pattern.
std::string utcNow(const std::string& pattern) {
  return utcString(platform::Clock::now(), pattern);
}

}  // namespace

// The button only leads to the confirmation; the sync starts from its Yes.
void SettingsViewController::syncLanguage(ui::UIButton&) { confirmLanguageSync(); }

void SettingsViewController::confirmLanguageSync() {
  showYesNoAlert(
      sharedScreen(), "",
      localized("AreYouSureYouWantsToSyncLanguagePack",
                "Are you sure you wants sync language pack ?\n\nApp will be "
                "automaticaly closed on completion of syncing. Kindly reopen the app "
                "afterwards."),
      [weak = weakScreen()](ui::UIAlertAction&) {
        if (auto screen = weak.lock()) screen->syncLanguagePack();
      },
      [](ui::UIAlertAction&) {});
  // The tap is logged whether or not the user confirms.
  AnalyticsService::shared().logEvent("SyncLocalizationClick", "Settings");
}

void SettingsViewController::syncLanguagePack() {
  // Offline is checked before the loader appears, so no spinner is left showing.
  if (!AppManager::shared().isConnected()) {
    showAlert(sharedScreen(), localized("ATNoInternet", "No Internet"),
              localized("AMNoInternet",
                        "You appear to be offline. Please connect to the internet and try again "
                        "or please make sure that your app is in online mode."));
    return;
  }
  showLoader(*this, true);
  // With no saved culture the request asks for "en-US".
  const auto culture = AppManager::shared().loadSavedUser().culture.value_or("");
  auto& defaults = platform::UserDefaults::standard();
  // The current time in an empty format: the empty text, so the whole pack comes again.
  defaults.setString(keys::LocalizationSyncDate, utcNow(""));
  defaults.synchronize();
  GetLocalizationData::Request request;
  request.requestParameters = {
      {"LanguageCode", culture.empty() ? "en-US" : culture},
      {"LastSyncDate", defaults.string(keys::LocalizationSyncDate).value_or("")},
      {"TenantCode", tallowmere::tenantCode()}};
  platform::operations::ProcedureQueue queue;
  queue.add(std::make_shared<GetLocalizationDataAPIProcedure>(
      std::move(request), [weak = weakScreen()](const Value& answer, int status) {
        // Moved to the main queue, with the screen held weakly so a closed screen ignores the
        // answer.
        platform::dispatch::mainQueue().async([weak, answer, status] {
          if (auto screen = weak.lock()) screen->handleLanguagePackResponse(answer, status);
        });
      }));
}

void SettingsViewController::handleLanguagePackResponse(const Value& answer, int status) {
  // The outage alert speaks for a 503; no answer at all fails as any other failure does.
  if (status == 503 && !isUnansweredCall(answer, status)) {
    showLoader(*this, false);
    return;
  }
  // A 200 that is not a list is no language pack: nothing is restarted and the app stays.
  if ((status != 200 && status != 201) || !answer.is_array()) {
    showSubmitFailurePopup(sharedScreen(), localized("Error", "Error"),
                           localized("SomethingWentWrong", "Something went wrong."));
    showLoader(*this, false);
    return;
  }
  // Each entry is added under a merge policy where in-memory values win over stored ones on
  // conflict, so fetched entries replace those already kept.
  auto& context = *CoreDataManager::shared().persistentContainer().viewContext();
  for (const auto& entry : LocalizationDetails::parseLocalizations(answer)) {
    context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
    Localization_Data::add(entry, context);
  }
  auto& defaults = platform::UserDefaults::standard();
  // The sync date is set only on success; a failed fetch leaves the empty date, so the next sync
  // again asks for the whole pack.
  defaults.setString(keys::LocalizationSyncDate, utcNow("yyyy-MM-dd'T'HH:mm:ss"));
  defaults.synchronize();
  // The keyboard's Done text is refreshed from the newly stored strings.
  ui::KeyboardAvoidanceManager::shared().setToolbarDoneButtonText(localized("Done", "Done"));
  // Unlike the failure paths, this path leaves the loader showing.
  AppManager::shared().setUpFormsEngine(false, sharedScreen());
}

}  // namespace tallowmere
