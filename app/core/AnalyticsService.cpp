/*
 * Sends screen views and events to the analytics client, each with the common parameters and the
 * screen's name under three keys. The googleAnalyticServices switch decides which kinds go out.
 */
#include "app/core/AnalyticsService.h"

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/AppWideValues.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/text/CaseMapping.h"

namespace tallowmere {
namespace {

using Parameters = AnalyticsService::Parameters;

// Which traffic the switch lets through.
bool sends(const char* kind) {
  // Compared in lower case, so "Both" or "EVENT" also match; "screen" lets screen views through
  // but drops every event.
  const auto services =
      platform::text::lowercased(AppManager::shared().googleAnalyticServices.get());
  return services == "both" || services == kind;
}

}  // namespace

AnalyticsService& AnalyticsService::shared() {
  static AnalyticsService service;
  return service;
}

AnalyticsService& analyticsService() {
  // Bound to the shared instance once, on the first call.
  static AnalyticsService& service = AnalyticsService::shared();
  return service;
}

Parameters AnalyticsService::commonParameters() const {
  auto& manager = AppManager::shared();
  const auto& defaults = platform::UserDefaults::standard();
  // Missing values become "N/A" for language and company, and empty text for employee code,
  // version and environment.
  return {
      {"employee_id", manager.loadSavedUser().employeeCode.value_or("")},
      {"app_user_language", defaults.object(defaults_keys::Culture).value_or("N/A")},
      {"customer_code", tenantCode()},
      {"company", manager.company.get().value_or("N/A")},
      {"app_version",
       platform::text::uppercased(defaults.string(defaults_keys::ADversionCode).value_or(""))},
      {"env_code",
       platform::text::uppercased(defaults.string(defaults_keys::ADEnvironment).value_or(""))},
  };
}

Parameters AnalyticsService::screenParameters(const std::string& screen) const {
  auto parameters = commonParameters();
  for (const char* key : {"screen_name", "screen_class", "app_page_title"})
    parameters[key] = screen;
  return parameters;
}

void AnalyticsService::logEvent(const std::string& name, const std::string& screen) const {
  if (!sends("event")) return;
  platform::analytics::AnalyticsClient::shared().logEvent(name, screenParameters(screen));
}

void AnalyticsService::logScreenView(const std::string& screen) const {
  if (sends("screen")) {
    platform::analytics::AnalyticsClient::shared().logEvent("screen_view",
                                                            screenParameters(screen));
  }
  // Runs whether or not screen views are sent, and still passes the event switch; "Home" logs
  // "HomeView".
  logEvent(screen + "View", screen);
}

}  // namespace tallowmere
