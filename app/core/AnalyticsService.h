#pragma once

#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The app's usage analytics: screen views and events, each with the common parameters (who is
// signed in, in which company, against which environment) and the screen's name. Which kind is
// sent follows AppManager::googleAnalyticServices ("event", "screen", "both", any case); the
// client's collection switch follows AppManager::isAnalyticsEnabled. Holds no state; callable
// from any thread.
class AnalyticsService {
 public:
  using Parameters = platform::json::Value;  // an object

  static AnalyticsService& shared();

  Parameters commonParameters() const;
  void logEvent(const std::string& name, const std::string& screen) const;
  // "screen_view" when screen views are on, then always logEvent(screen + "View", screen).
  void logScreenView(const std::string& screen) const;

  // Parameter sets of the business events below: the given values under their keys, then the
  // extra entries merged in (an extra entry replaces a built one of the same key).
  static Parameters scanItemParameters(const std::string& serialNumber,
                                       const std::string& unitNumber, const std::string& companyId,
                                       const std::string& serviceCenterCode,
                                       const std::string& serviceCenterName,
                                       const Parameters& extra);
  static Parameters equipmentHistoryParameters(const std::string& unitNumber,
                                               const std::string& serialNumber,
                                               const std::string& userId,
                                               const std::string& moduleId,
                                               const Parameters& extra);
  static Parameters unitTypeParameters(const std::string& unitNumber,
                                       const std::string& serialNumber,
                                       const std::string& unitType, const std::string& moduleId,
                                       const Parameters& extra);
  static Parameters settingsSavedParameters(const std::string& serviceUrl,
                                            const std::string& tenantCode,
                                            bool notificationStatus, bool locationStatus,
                                            const Parameters& extra);
  static Parameters networkSpeedTestParameters(const std::string& downloadSpeed,
                                               const std::string& uploadSpeed,
                                               const std::string& testServerLocation,
                                               const std::string& testServerUrl,
                                               const std::string& carrierName,
                                               const Parameters& extra);
  static Parameters companyChangeParameters(const std::string& companyId,
                                            const std::string& companyName,
                                            const std::string& serviceCenterCode,
                                            const std::string& serviceCenterName,
                                            const Parameters& extra);
  static Parameters searchParameters(const std::string& searchType, const std::string& unitNumber,
                                     const std::string& serialNumber,
                                     const std::string& customerName,
                                     const std::string& barcodeNumber, const Parameters& extra);
  static Parameters cycleCountScanTypeParameters(const std::string& cycleCountScanType,
                                                 const std::string& companyId,
                                                 const std::string& serviceCenterCode,
                                                 const std::string& serviceCenterName,
                                                 const Parameters& extra);
  static Parameters flashModeParameters(const std::string& flashModeState,
                                        const std::string& companyId,
                                        const std::string& serviceCenterCode,
                                        const std::string& serviceCenterName,
                                        const Parameters& extra);

 private:
  AnalyticsService() = default;
  Parameters screenParameters(const std::string& screen) const;
};

// The app-wide reference to the one analytics service.
AnalyticsService& analyticsService();

// Names of the business events; screens assemble their parameter sets, which are not sent.
namespace analytics_events {
inline constexpr const char* TokenRenewed = "Token_Renewed";
inline constexpr const char* ReportShared = "Report_Shared";
inline constexpr const char* AlertShown = "Alert_Shown";
inline constexpr const char* EmailResent = "Email_Resent";
inline constexpr const char* FormRendered = "Form_Rendered";
inline constexpr const char* CommentSaved = "Comment_Saved";
inline constexpr const char* SignatureAdded = "Signature_Added";
inline constexpr const char* MediaCaptured = "Media Captured";
inline constexpr const char* ImageEdited = "Image_Edited";
inline constexpr const char* ImageCropped = "Image_Cropped";
inline constexpr const char* VideoOpened = "Video_Opened";
inline constexpr const char* MediaUploaded = "Media_Uploaded";
inline constexpr const char* UserLoggedIn = "User_Logged_In";
inline constexpr const char* PasswordReset = "Password_Reset";
inline constexpr const char* HomeSelected = "Home_Selected";
inline constexpr const char* UserLoggedOut = "User_Logged_Out";
inline constexpr const char* SettingsSaved = "Settings_Saved";
inline constexpr const char* AppReset = "App_Reset";
inline constexpr const char* CompanyChanged = "Company_Changed";
inline constexpr const char* BarcodeScanned = "Barcode_Scanned";
}  // namespace analytics_events

}  // namespace tallowmere
