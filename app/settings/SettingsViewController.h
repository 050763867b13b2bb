#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/SettingsViewProtocols.h"
#include "app/shell/DiagnosticsHost.h"
#include "app/shell/MainViewController.h"
#include "app/ui/LabelSwitch.h"
#include "app/ui/Outlet.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/json/JsonFwd.h"
#include "platform/mail/MFMailComposeViewController.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class NSLayoutConstraint;
class NibBuilder;
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UIStackView;
class UITableView;
class UITextField;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

class ImageTextField;
class LoadingUIButton;

// The settings screen: the service URL and tenant code with their test and save, the language
// pack, four switches (notifications, location, media to the gallery, offline mode) with the
// offline banner, the reset, the maker's contact and privacy pages, and the network speed test
// with the diagnostics report from the navigation bar. Opened from the side menu, or reduced
// (isTroubleSigningIn) from the sign-in and splash screens.
class SettingsViewController : public MainViewController,
                               public SettingsViewPresenterOutput,
                               public LabelSwitchDelegate,
                               public DiagnosticsHost {
 public:
  SettingsViewController();
  // The scene "SettingsViewController" of storyboard "Menu"; a plain screen when that scene is
  // not a settings screen.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, SettingsViewController& screen);

  std::string_view className() const override { return "Tallowmere.SettingsViewController"; }

  // --- Outlets ---
  Outlet<platform::ui::UIView> languageView;
  std::shared_ptr<platform::ui::NSLayoutConstraint> languageViewHeightConstraint;
  Outlet<LoadingUIButton> btnSync;
  Outlet<platform::ui::UILabel> lblLanguage;
  Outlet<platform::ui::UIStackView> notificationStackView;
  Outlet<platform::ui::UIStackView> locationStackView;
  Outlet<platform::ui::UIStackView> exportMediaStackView;
  Outlet<platform::ui::UIStackView> offlineModeStackView;
  Outlet<platform::ui::UITableView> tableView;
  Outlet<platform::ui::UILabel> labelServiceUrl;
  Outlet<ImageTextField> textFieldServiceURL;
  Outlet<platform::ui::UILabel> labelTenantCode;
  Outlet<ImageTextField> textFieldTenantCode;
  Outlet<LoadingUIButton> buttonTestConnection;
  Outlet<platform::ui::UIView> viewMiscellaneousSettings;
  Outlet<platform::ui::UILabel> labelMiscellaneousSettings;
  std::shared_ptr<platform::ui::NSLayoutConstraint> viewMiscellaneousSettingsHeightConstraint;
  Outlet<platform::ui::UILabel> labelEnableNotifications;
  Outlet<LabelSwitch> switchNotification;
  Outlet<platform::ui::UILabel> labelLocation;
  Outlet<LabelSwitch> switchLocation;
  Outlet<LabelSwitch> switchExportImages;
  Outlet<platform::ui::UILabel> labelExportImages;
  Outlet<platform::ui::UILabel> labelOfflineMode;
  Outlet<LabelSwitch> switchOfflineMode;
  Outlet<LoadingUIButton> saveButton;
  Outlet<LoadingUIButton> resetButton;
  std::shared_ptr<platform::ui::UITextField> activeTextField;
  bool isNotificationRoleEnabled = true;
  bool isLocationRoleEnabled = true;
  bool isofflineRoleEnabled = true;
  std::string serviceUrl;
  std::string tenantCode;
  std::string originalServiceUrl;
  std::string originalTenantCode;
  platform::ui::CGFloat offlineMessageHeight = 140;
  bool isTroubleSigningIn = false;
  std::shared_ptr<platform::ui::NSLayoutConstraint> switchExportImagesHeight;
  Outlet<platform::ui::UIView> offlineModeMessageContainerView;
  Outlet<platform::ui::UILabel> labelOfflineModeActivatedTitle;
  Outlet<platform::ui::UILabel> labelOfflineModeActivatedMessage;
  std::shared_ptr<platform::ui::NSLayoutConstraint>
      offlineModeMessageContainerHeightLayoutConstraint;
  std::shared_ptr<platform::ui::NSLayoutConstraint> switchOfflineHeightLayoutConstraint;
  Outlet<platform::ui::UIImageView> offlineModeMessageIconImageView;
  std::shared_ptr<platform::ui::NSLayoutConstraint> savebuttonTopLayoutConstraint;
  Outlet<platform::ui::UIView> contactUsPrivacyView;
  Outlet<platform::ui::UIButton> buttonContactUs;
  Outlet<platform::ui::UIButton> buttonPrivacyPolicy;
  std::shared_ptr<SettingsViewControllerOutput> output;

  // The maker's pages the two links open.
  static constexpr const char* contactUsURL = "https://www.brantwell.com/contact-us";
  static constexpr const char* privacyPolicyURL = "https://www.brantwell.com/privacy-policy";

  // --- Life cycle ---
  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void didReceiveMemoryWarning() override;
  ~SettingsViewController() override;

  // --- Navigation bar ---
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void refreshNavigationBar();
  void goBack() override;
  void rightBtnClick() override;

  // --- Actions ---
  void saveButtonTapped(platform::ui::UIButton& sender);
  void testConnectionButtonTapped(platform::ui::UIButton& sender);
  void syncLanguage(platform::ui::UIButton& sender);
  void resetButtonTapped(platform::ui::UIButton& sender);
  void contactUsButtonTapped(platform::ui::UIButton& sender);
  void privacyPolicyButtonTapped(platform::ui::UIButton& sender);

  // --- Notifications ---
  void appWillEnterForeground();
  void notificationsSettingsChanged();
  void checkThePushNotificationStatusAndEnableOrDisableFlag();
  void networkIsReachable();
  void networkIsNotReachable();
  void offlineSyncStarted();
  void offlineSyncUpdate();
  void hideLoader();

  // --- Looks the feature parts share ---
  void setupLabels();
  void setupPlaceholders();
  void setupButtonTitles();
  void applyFonts();
  platform::ui::CGFloat calculateOfflineMessageHeight();
  void updateTestConnectionButton();
  void updateSyncButton();
  void updateContactUsPrivacyButtons();
  void refreshUpdateButtonsAsync();
  void setEditingEnabled(bool enabled);
  // Both connection fields, with black (enabled) or light grey text.
  void setFieldsEnabled(bool enabled);
  // SAVE with the action red (enabled) or system grey background.
  void setSaveEnabled(bool enabled);

  // --- Service connection ---
  // The trimmed texts of the two fields.
  std::string enteredServiceUrl() const;
  std::string enteredTenantCode() const;
  bool validateFields();
  // A test runs (from Test Connection or SAVE) until its answer is handled.
  bool isTestingConnection() const;
  void testConnection(bool isSave);
  void handleTestConnectionResult(const platform::json::Value& answer, int status, bool isSave);
  void saveConfirmed();
  void persistSettings();

  // --- Language pack ---
  void confirmLanguageSync();
  void syncLanguagePack();
  void handleLanguagePackResponse(const platform::json::Value& answer, int status);

  // --- Switches and offline mode ---
  void switchStateChanged(LabelSwitch& sender) override;
  void switchStateStartedChanging(LabelSwitch& sender) override;
  void updateSwitches();
  void applySwitchTexts();
  void refreshNotificationSwitch(bool withJourneyLine);
  void confirmOfflineMode();
  void handleOfflineModeAnswer(std::optional<bool> answer);
  void showOfflineModeActivated();
  void checkPendingOfflineData(bool startSync);
  void handlePendingOfflineData(bool pending, bool startSync);
  void handleOfflineSyncResult(bool success, bool startSync);
  void showSyncResult(bool succeeded);
  void beginBlockingSync();
  void endBlockingSync();
  void postForceOfflineModeChange();
  void addSettingsObservers();
  void showOfflineBanner();
  void showDeviceOnlineBanner();
  void showSyncFailedBanner();
  void setBannerHeight(platform::ui::CGFloat height);
  platform::ui::CGFloat bannerHeight() const;

  // --- Reset ---
  void confirmReset(platform::ui::UIButton& sender);
  void eraseEverything(platform::ui::UIButton& sender);
  void finishReset(platform::ui::UIButton& sender, std::map<std::string, std::string> entry);

  // --- Links and diagnostics ---
  void openPage(const std::string& title, const std::string& url);
  void didSelectBack() override {}

  // --- SettingsViewPresenterOutput ---
  void setActiveTextField(const std::shared_ptr<platform::ui::UITextField>& field) override;
  std::weak_ptr<SettingsViewPresenterOutput> presenterOutput();

  // Places the rows one under the other after a height changed.
  void layOutRows();

 private:
  std::shared_ptr<SettingsViewController> sharedScreen();
  std::weak_ptr<SettingsViewController> weakScreen();
  std::shared_ptr<platform::ui::UIViewController> diagnosticsHostScreen() override;
  void showSpeedTest(std::shared_ptr<platform::ui::UIViewController> speedTest) override;
  void removeSpeedTest() override;
  void removeSettingsObservers();

  bool layingOutRows_ = false;
  Outlet<platform::ui::UIScrollView> scrollView_;
};

}  // namespace tallowmere
