#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "app/core/Guarded.h"
#include "app/core/KeychainError.h"
#include "app/core/MultiscanData.h"
#include "app/model/ADEnvironmentDetails.h"
#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/LoginDetails.h"
#include "app/model/Role_Authorization.h"
#include "platform/forms/NetworkType.h"
#include "platform/forms/QuillmoorDelegate.h"
#include "platform/json/JsonFwd.h"

namespace platform::forms {
class FormRepositoryConfiguration;
class QuillmoorNavigationController;
}  // namespace platform::forms

namespace platform::ui {
class UINavigationController;
class UIViewController;
class UIWindow;
}  // namespace platform::ui

namespace tallowmere {

class AnalyticsService;
struct FormsLaunch;
struct OfflineFormsLaunch;
struct RentalOrderHeader;
struct RentalOrderLines;

// One server configuration entry (key and value), as the store's configuration rows and the
// sign-in answer carry them.
struct ConfigurationEntry {
  std::optional<std::string> key;
  std::optional<std::string> value;
};

// The app-wide manager: the state the screens share and the app-wide operations. Screens read
// and write its members directly. Members that more than one thread touches (procedure
// callbacks, forms engine completions, notification completions) are atomics or guarded. It is
// also the forms engine's delegate.
class AppManager final : public platform::forms::QuillmoorDelegate {
 public:
  using NETWORK_TYPE = platform::forms::NETWORK_TYPE;

  static AppManager& shared();

  // --- State ---
  // The sync date that makes the server send the full configuration and role lists.
  const std::string defaultSyncValues = "0001-01-01T00:00:00";
  Guarded<EquipmentByUnitDetails::ConfigurationInfo> unitConfigInfo;
  // The app's main window, set by the application and scene delegates at launch.
  Guarded<std::shared_ptr<platform::ui::UIWindow>> window;
  Guarded<std::optional<LoginDetails>> userModel;
  Guarded<std::optional<std::string>> company;
  Guarded<std::optional<std::string>> serviceCenter;
  std::atomic<bool> isRentalUnit = false;
  Guarded<std::string> rentalContractNo;
  Guarded<std::string> rentalPositionNo;
  Guarded<std::string> rentalSequenceNo;
  std::atomic<bool> offlineSyncInProgress = false;
  std::atomic<bool> isNewSerialNumber = false;
  std::atomic<bool> customPopupDisplayed = false;
  std::atomic<bool> isOrientationLocked = true;
  std::atomic<bool> serviceDownMessageDisplayed = false;
  Guarded<std::string> unitNumberForEquipmentHistory;
  std::atomic<bool> isSyncRequired = false;
  // Azure AD identifiers of this deployment (IdentitySettings); fixed once created.
  const std::string kClientID;
  const std::string kRedirectUri;
  const std::string kAuthority;
  const std::string kGraphEndpoint;
  const std::vector<std::string> kScopes = {"user.read"};
  std::atomic<int> selectedTabIndex = -1;
  AnalyticsService& analyticsInstance;
  std::atomic<bool> pushNotificationEnabled = false;
  std::atomic<bool> useDefaultClient = true;
  Guarded<std::string> googleAnalyticServices{"both"};
  std::atomic<bool> exportMediaToGallery = false;
  std::atomic<std::int64_t> networkChangeCount = 0;
  std::atomic<bool> isAppAutoUpdated = false;
  const std::string TallowmereModuleCode = "TALMR";
  Guarded<std::vector<MultiscanData>> multiscanDataArray;
  std::atomic<int> selectedScanIndex = 0;
  std::atomic<bool> QuillmoorUserAuthenticated = false;
  std::atomic<bool> isQuillmoorActive = false;

  // Members whose setting does more than store the value.
  bool isAnalyticsEnabled() const { return isAnalyticsEnabled_; }
  // Also switches the analytics client's collection to the same value.
  void setAnalyticsEnabled(bool enabled);
  bool isConnected() const { return isConnected_; }
  // Also tells the forms engine the offline state as isOfflineMode() gives it now.
  void setConnected(bool connected);
  NETWORK_TYPE networkType() const { return networkType_; }
  // Runs networkTypeChanged with the previous type.
  void setNetworkType(NETWORK_TYPE type);

  // The app's application support folder, after making sure "FormData/SampleReports" exists in
  // it. Nothing (and the error) when no folder could be made.
  std::optional<std::filesystem::path> applicationSupportDirectory(
      std::error_code* error = nullptr);

  // --- Session ---
  void saveUser(const LoginDetails& record, const std::optional<std::string>& account,
                const std::string& password);
  // Always a record: user id 0, empty texts and the three flags true when nobody is stored.
  LoginDetails loadSavedUser() const;
  void clearUserSession();
  bool isUserSignedIn(bool checkOfflineSignOut) const;
  void updateSyncDates();
  void saveADEnvironment(const ADEnvironmentDetails& details);
  void storeAzureUserName(const std::string& name);
  void configureTraceLog(std::int64_t userId, const std::string& company,
                         const std::optional<std::string>& serviceCenter,
                         const std::string& serviceURL);

  // --- Sign-out and main screen ---
  // Signs the user out (through Azure AD when the session was opened there) and shows the
  // sign-in screen, or the splash screen for a fresh start. Offline without Azure AD nothing is
  // cleared, so the offline sign-in still works.
  void logout(bool showSplash);
  // The container screen as the window's root with a 0.4 s fade, on the main queue; online, the
  // offline sign-out mark goes at once.
  void showMainScreen();
  // Removes the loader overlay from the container screen.
  void hideBlockingOverlay();
  // Runs `closure` on the main queue `seconds` from now (never inside the call).
  void runOnMainAfterDelay(std::function<void()> closure, double seconds);
  void configurePageControlAppearance();

  // --- Keychain ---
  std::variant<KeychainCredentials, KeychainError> readKeychainItem();
  std::optional<KeychainError> deleteKeychainItem();
  std::optional<KeychainError> addKeychainItem(const std::string& account,
                                               const std::string& password);
  // The server the keychain item is kept under: the service URL at the first keychain
  // operation of the process.
  std::string keychainServer();
  void resetKeychainServerForTesting();

  // --- Offline mode ---
  bool isOfflineMode() const;
  void networkTypeChanged(NETWORK_TYPE oldType);
  static std::string networkTypeName(NETWORK_TYPE type);
  void postLocalNotification(const std::string& title, const std::string& body, std::int64_t badge);
  // Banners around the forms engine's offline synchronisation, on the top-most screen.
  void notifyOfflineSyncStarted();
  void notifyOfflineSyncCompleted();
  void notifyOfflineSyncFailed();

  // --- Forms engine ---
  // Launch kinds the app opens the engine with.
  static constexpr int kLaunchEquipmentHistory = 2;
  static constexpr int kLaunchInProgressActivities = 3;
  static constexpr int kLaunchOfflineSync = 6;

  // --- Role authorisation and configuration switches ---
  // Whether the user's role allows the activity: the first row of that code (under that parent,
  // when parentId is 1 or more) decides; no such row denies.
  bool isActivityAuthorized(const std::string& code, std::int32_t parentId = 0) const;
  // The first row of that code, or a new empty record that belongs to no context.
  Role_Authorization roleAuthorization(const std::string& code) const;
  // The activity numbers of every service-order authorisation row of the selected company.
  std::vector<std::int32_t> soAuthorizationActivityNumbers() const;
  // The store's configuration rows as entries, in store order.
  static std::vector<ConfigurationEntry> storedConfiguration();
  // The analytics switches from a configuration list: "IsGoogleAnalytics" (only "false" turns
  // analytics off) and "GoogleAnalyticServices"; a key without a valued entry leaves its switch.
  void applyAnalyticsConfiguration(const std::vector<ConfigurationEntry>& entries);
  // The entries whose key equals `key`, in their order.
  static std::vector<ConfigurationEntry> configurationEntries(
      const std::vector<ConfigurationEntry>& entries, const std::string& key);
  // "true" and "false" read as flags; any other text reads as nothing.
  static std::optional<bool> configurationFlag(const std::string& text);

  // --- Device token ---
  // The text under "DeviceToken", nothing when missing or not text.
  std::optional<std::string> deviceToken() const;
  // Registers the stored token for the signed-in user with the server; nothing without a token.
  // The request body is built on the main queue and handed to the device-token sender.
  void sendDeviceTokenToServer();
  // Sends one device-token request body (the server procedures install the one that runs
  // SetAPNSTokenAPIProcedure on a queue of its own); its answer is ignored.
  using DeviceTokenSender = std::function<void(const platform::json::Value& requestParameters)>;
  void setDeviceTokenSender(DeviceTokenSender sender);
  // On entering the foreground: with a token, keeps pushNotificationEnabled in step with the
  // permission (sending the token once when it is newly granted); without one, asks for the
  // permission and registers for remote notifications.
  void refreshNotificationAuthorization();

  // --- Forms engine ---
  using ViewController = std::shared_ptr<platform::ui::UIViewController>;
  using FormsConfiguration = platform::forms::FormRepositoryConfiguration;
  // Hands the engine the forms service, the user and the switches, applies the analytics
  // switches, and signs in through the engine: signInOnly from the container (nothing shown),
  // else after a language change (the app quits when it succeeds).
  void setUpFormsEngine(bool signInOnly, ViewController viewController);
  // Opens the engine's forms screen inside the launch's view controller.
  void launchForms(const FormsLaunch& launch);
  void launchFormsForUnit(const std::optional<EquipmentByUnitDetails::ConfigurationInfo>& info,
                          ViewController viewController, int launchType);
  void launchFormsForRentalOrder(const std::optional<RentalOrderLines>& line,
                                 const std::optional<RentalOrderHeader>& header,
                                 ViewController viewController, int launchType);
  // Whether the rent-ready status of the unit is updated with its forms.
  bool rentReadyAutoUpdate(const std::optional<EquipmentByUnitDetails::ConfigurationInfo>& info);
  // Has the engine prepare the units for offline work; the engine's answer goes to
  // `completion` unchanged (success flag, one value of the engine's, message).
  using OfflineFormsCompletion =
      std::function<void(bool success, const platform::json::Value&, const std::string& message)>;
  void openFormsForOfflineUnit(const OfflineFormsLaunch& launch, OfflineFormsCompletion completion);
  // Applies the configuration and starts the engine; the answer goes to onFormsEngineResult.
  void startFormsEngine(ViewController viewController, FormsConfiguration& configuration);
  // The engine's answer, on the engine's queue: records a sign-in, else moves to the main queue.
  void onFormsEngineResult(ViewController viewController, FormsConfiguration& configuration,
                           std::shared_ptr<platform::forms::QuillmoorNavigationController> screens,
                           const std::string& message);
  // On the main queue: quits after a successful sign-in-and-exit, embeds the forms screens, or
  // shows what went wrong.
  void showFormsEngineResult(
      ViewController viewController, FormsConfiguration& configuration, const std::string& message,
      std::shared_ptr<platform::forms::QuillmoorNavigationController> screens);

  // --- The forms engine's delegate ---
  void didExitForms(const Screen& from) override;
  void toggleMenu() override;
  void resendEmail(const Screen& from, const std::string& transactionId,
                   const std::string& rentalContractNo, const std::string& idmSession) override;
  void generateToken(TokenCompletion completion) override;
  void updateUnitConfigInfo() override;
  void setOrientationLocked(bool locked) override;
  void setDeviceOrientation(int orientation) override;
  void logSystemDiagnosis(const std::string& screen, const std::string& desc,
                          const std::string& line, const std::string& function) override;
  void logErrorDiagnosis(const std::string& screen, const std::string& desc,
                         const std::string& line, const std::string& function) override;
  void logUserEvent(const std::string& text) override;
  void formsDidLoad(const platform::json::Value& details) override;
  void hostVersionRequested() override;
  void formsDidUnload(const platform::json::Value& details) override;
  void logScreenView(const std::string& screen) override;
  void logEvent(const std::string& name, const std::string& screen) override;
  void tokenRenewed() override;
  void logFormsAnalytics(const platform::forms::FormsAnalyticsRequest& request) override;

  // Back to the values of a fresh process (tests only).
  void resetForTesting();

 private:
  AppManager();
  void finishOnlineSignOut(bool success, bool showSplash);
  void finishOfflineSignOut(bool showSplash);
  void showSignedOutRoot(bool showSplash);
  void azureSignOut(std::function<void(bool)> continuation);
  // The user's "save media to gallery" setting into the manager and the forms engine.
  void applyExportMediaSetting(const std::string& userIdText);

  std::atomic<bool> isAnalyticsEnabled_ = true;
  std::atomic<bool> isConnected_ = true;
  std::atomic<NETWORK_TYPE> networkType_ = NETWORK_TYPE::wifi;
  Guarded<std::optional<std::string>> keychainServer_;
  Guarded<DeviceTokenSender> deviceTokenSender_;
};

}  // namespace tallowmere
