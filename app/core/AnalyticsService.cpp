#include "app/core/AnalyticsService.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/AppWideValues.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using Parameters = AnalyticsService::Parameters;

enum class CaseChange { upper, lower };

// Unicode case mapping without a language's special rules.
std::string changeCase(const std::string& text, CaseChange change) {
  auto unicode = icu::UnicodeString::fromUTF8(text);
  if (change == CaseChange::upper) {
    unicode.toUpper(icu::Locale::getRoot());
  } else {
    unicode.toLower(icu::Locale::getRoot());
  }
  std::string result;
  return unicode.toUTF8String(result);
}

// Which traffic the switch lets through.
bool sends(const char* kind) {
  const auto services = changeCase(AppManager::shared().googleAnalyticServices.get(),
                                   CaseChange::lower);
  return services == "both" || services == kind;
}

Parameters merged(Parameters built, const Parameters& extra) {
  if (extra.is_object()) {
    for (const auto& [key, value] : extra.items()) built[key] = value;
  }
  return built;
}

}  // namespace

AnalyticsService& AnalyticsService::shared() {
  static AnalyticsService service;
  return service;
}

AnalyticsService& analyticsService() {
  static AnalyticsService& service = AnalyticsService::shared();
  return service;
}

Parameters AnalyticsService::commonParameters() const {
  auto& manager = AppManager::shared();
  const auto& defaults = platform::UserDefaults::standard();
  return {
      {"employee_id", manager.loadSavedUser().employeeCode.value_or("")},
      {"app_user_language", defaults.object(defaults_keys::Culture).value_or("N/A")},
      {"customer_code", tenantCode()},
      {"company", manager.company.get().value_or("N/A")},
      {"app_version",
       changeCase(defaults.string(defaults_keys::ADversionCode).value_or(""), CaseChange::upper)},
      {"env_code",
       changeCase(defaults.string(defaults_keys::ADEnvironment).value_or(""), CaseChange::upper)},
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
  logEvent(screen + "View", screen);
}

Parameters AnalyticsService::scanItemParameters(const std::string& serialNumber,
                                                const std::string& unitNumber,
                                                const std::string& companyId,
                                                const std::string& serviceCenterCode,
                                                const std::string& serviceCenterName,
                                                const Parameters& extra) {
  return merged({{"serialNumber", serialNumber},
                 {"unitNumber", unitNumber},
                 {"companyId", companyId},
                 {"serviceCenterCode", serviceCenterCode},
                 {"serviceCenterName", serviceCenterName}},
                extra);
}

Parameters AnalyticsService::equipmentHistoryParameters(const std::string& unitNumber,
                                                        const std::string& serialNumber,
                                                        const std::string& userId,
                                                        const std::string& moduleId,
                                                        const Parameters& extra) {
  return merged({{"unitNumber", unitNumber},
                 {"serialNumber", serialNumber},
                 {"userId", userId},
                 {"moduleId", moduleId}},
                extra);
}

Parameters AnalyticsService::unitTypeParameters(const std::string& unitNumber,
                                                const std::string& serialNumber,
                                                const std::string& unitType,
                                                const std::string& moduleId,
                                                const Parameters& extra) {
  return merged({{"unitNumber", unitNumber},
                 {"serialNumber", serialNumber},
                 {"unitType", unitType},
                 {"moduleId", moduleId}},
                extra);
}

Parameters AnalyticsService::settingsSavedParameters(const std::string& serviceUrl,
                                                     const std::string& tenantCode,
                                                     bool notificationStatus, bool locationStatus,
                                                     const Parameters& extra) {
  return merged({{"serviceUrl", serviceUrl},
                 {"tenantCode", tenantCode},
                 {"notificationStatus", notificationStatus},
                 {"locationStatus", locationStatus}},
                extra);
}

Parameters AnalyticsService::networkSpeedTestParameters(const std::string& downloadSpeed,
                                                        const std::string& uploadSpeed,
                                                        const std::string& testServerLocation,
                                                        const std::string& testServerUrl,
                                                        const std::string& carrierName,
                                                        const Parameters& extra) {
  return merged({{"downloadSpeed", downloadSpeed},
                 {"uploadSpeed", uploadSpeed},
                 {"testServerLocation", testServerLocation},
                 {"testServerUrl", testServerUrl},
                 {"carrierName", carrierName}},
                extra);
}

Parameters AnalyticsService::companyChangeParameters(const std::string& companyId,
                                                     const std::string& companyName,
                                                     const std::string& serviceCenterCode,
                                                     const std::string& serviceCenterName,
                                                     const Parameters& extra) {
  return merged({{"companyId", companyId},
                 {"companyName", companyName},
                 {"serviceCenterCode", serviceCenterCode},
                 {"serviceCenterName", serviceCenterName}},
                extra);
}

Parameters AnalyticsService::searchParameters(const std::string& searchType,
                                              const std::string& unitNumber,
                                              const std::string& serialNumber,
                                              const std::string& customerName,
                                              const std::string& barcodeNumber,
                                              const Parameters& extra) {
  return merged({{"searchType", searchType},
                 {"unitNumber", unitNumber},
                 {"serialNumber", serialNumber},
                 {"customerName", customerName},
                 {"barcodeNumber", barcodeNumber}},
                extra);
}

Parameters AnalyticsService::cycleCountScanTypeParameters(const std::string& cycleCountScanType,
                                                          const std::string& companyId,
                                                          const std::string& serviceCenterCode,
                                                          const std::string& serviceCenterName,
                                                          const Parameters& extra) {
  return merged({{"cycleCountScanType", cycleCountScanType},
                 {"companyId", companyId},
                 {"serviceCenterCode", serviceCenterCode},
                 {"serviceCenterName", serviceCenterName}},
                extra);
}

Parameters AnalyticsService::flashModeParameters(const std::string& flashModeState,
                                                 const std::string& companyId,
                                                 const std::string& serviceCenterCode,
                                                 const std::string& serviceCenterName,
                                                 const Parameters& extra) {
  return merged({{"flashModeState", flashModeState},
                 {"companyId", companyId},
                 {"serviceCenterCode", serviceCenterCode},
                 {"serviceCenterName", serviceCenterName}},
                extra);
}

}  // namespace tallowmere
