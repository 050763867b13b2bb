/*
 * Gives the process one shared settings object and builds its whole-object operations on a single
 * visitor: a JSON snapshot of every setting, a copy of a snapshot without the access token and
 * client secret, and a reset to first values. Each setting is read or written under its own lock
 * in turn, so neither a snapshot nor a reset is atomic while the app writes other settings.
 */
#include "platform/forms/FormRepositoryConfiguration.h"

namespace platform::forms {

namespace {

// The entry inside clientCredentials that withoutSecrets strips; the rest of that map stays in the
// copy.
constexpr const char* kClientSecretKey = "ClientSecretKey";

}  // namespace

// Function-local static, so it is built on first use and the language guards that first
// construction against concurrent callers.
FormRepositoryConfiguration& FormRepositoryConfiguration::sharedInstance() {
  static FormRepositoryConfiguration configuration;
  return configuration;
}

// Templated on Self so one list serves both the const snapshot and the mutating reset. A setting
// declared in the class but not listed here is missing from snapshots and survives reset.
template <class Self, class Visit>
void FormRepositoryConfiguration::forEachSetting(Self& self, Visit&& visit) {
  visit("baseUrl", self.baseUrl);
  visit("clientCredentials", self.clientCredentials);
  visit("launchParameters", self.launchParameters);
  visit("extraParameters", self.extraParameters);
  visit("userId", self.userId);
  visit("userName", self.userName);
  visit("userEmail", self.userEmail);
  visit("employeeCode", self.employeeCode);
  visit("roleName", self.roleName);
  visit("accessToken", self.accessToken);
  visit("moduleCode", self.moduleCode);
  visit("customerCode", self.customerCode);
  visit("signInOnly", self.signInOnly);
  visit("exitAfterSignIn", self.exitAfterSignIn);
  visit("setUpCode", self.setUpCode);
  visit("launchType", self.launchType);
  visit("fromProductSelection", self.fromProductSelection);
  visit("plannedStartDate", self.plannedStartDate);
  visit("activities", self.activities);
  visit("unitParameterList", self.unitParameterList);
  visit("unitExtraParameterList", self.unitExtraParameterList);
  visit("offlineMode", self.offlineMode);
  visit("networkType", self.networkType);
  visit("mediaToGallery", self.mediaToGallery);
  visit("syncInProgress", self.syncInProgress);
  visit("isUnitAvailableOffline", self.isUnitAvailableOffline);
  visit("optionFlagA", self.optionFlagA);
  visit("optionFlagB", self.optionFlagB);
  visit("optionFlagC", self.optionFlagC);
  visit("optionFlagD", self.optionFlagD);
  visit("optionNumber", self.optionNumber);
  visit("salesEnabled", self.salesEnabled);
  visit("rentalContractUpdate", self.rentalContractUpdate);
  visit("branchRestriction", self.branchRestriction);
  visit("soCreationInErp", self.soCreationInErp);
  visit("soCreationConfirm", self.soCreationConfirm);
  visit("rentalReturnDateUpdate", self.rentalReturnDateUpdate);
  visit("autoUpdateRentReady", self.autoUpdateRentReady);
  visit("rentReadyUpdateActivity", self.rentReadyUpdateActivity);
  visit("rentalUnit", self.rentalUnit);
  visit("shortDateFormat", self.shortDateFormat);
  visit("timeFormat", self.timeFormat);
  visit("timeZoneName", self.timeZoneName);
  visit("restrictActivity", self.restrictActivity);
  visit("minResolutionEdge", self.minResolutionEdge);
  visit("imageScalingFactor", self.imageScalingFactor);
  visit("soAuthorizedActivities", self.soAuthorizedActivities);
  visit("canReplaceMeter", self.canReplaceMeter);
  visit("canDownloadPdf", self.canDownloadPdf);
  visit("canResendEmail", self.canResendEmail);
  visit("canRegenerateSo", self.canRegenerateSo);
  visit("canContinue", self.canContinue);
  visit("canSubmit", self.canSubmit);
  visit("canDeleteUnderMenu25", self.canDeleteUnderMenu25);
  visit("canSync", self.canSync);
  visit("canDeleteUnderMenu22", self.canDeleteUnderMenu22);
}

json::Value FormRepositoryConfiguration::snapshot() const {
  json::Value settings = json::Value::object();
  forEachSetting(*this, [&settings](const char* name, const auto& setting) {
    settings[name] = setting.get();
  });
  return settings;
}

json::Value FormRepositoryConfiguration::withoutSecrets(json::Value snapshot) {
  // Taken by value, so the caller's snapshot keeps its secrets; anything but an object comes back
  // unchanged.
  if (!snapshot.is_object()) return snapshot;
  snapshot.erase("accessToken");
  const auto credentials = snapshot.find("clientCredentials");
  // Erasing an absent key does nothing. Example: {"accessToken": "t", "clientCredentials":
  // {"ClientSecretKey": "s", "id": "c"}} comes back as {"clientCredentials": {"id": "c"}}. A
  // clientCredentials that is null or a string is left as it is.
  if (credentials != snapshot.end() && credentials->is_object())
    credentials->erase(kClientSecretKey);
  return snapshot;
}

void FormRepositoryConfiguration::reset() {
  // Each setting returns to the value it was constructed with, or to T{} (empty text, empty map,
  // empty list) for those declared without one.
  forEachSetting(*this, [](const char*, auto& setting) { setting.reset(); });
}

}  // namespace platform::forms
