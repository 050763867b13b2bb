/*
 * Builds and runs the side menu. layout creates the whole view tree in code with constraints and
 * connects the outlets. awakeFromNib wires the controller to a presenter and an interactor, and
 * the interactor then serves the table. viewDidLoad styles and fills the profile, footer and icon
 * taps. The panel moves only through the constant of the leading constraint tagged "menuLeading".
 * The offline-sync path checks for pending work, starts the sync and shows a loader that blocks
 * touches; interactionBlocks_ counts those blocks so that hiding the loader or destroying the menu
 * releases them.
 */
#include "app/shell/MenuViewController.h"

#include <algorithm>
#include <chrono>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/MainQueueObserver.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/HelpViewController.h"
#include "app/settings/SettingsViewController.h"
#include "app/shell/MenuCell.h"
#include "app/shell/MenuViewInteractor.h"
#include "app/shell/NotificationNames.h"
#include "app/shell/RoleActivityCode.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Palette.h"
#include "app/ui/Presenters.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {

// The screen name passed to analytics and to the user-journey log.
constexpr const char* kMenuScreen = "Menu";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void event(const std::string& name) { AnalyticsService::shared().logEvent(name, kMenuScreen); }

// The panel slides by the constant of its leading constraint: 0 open, minus its width closed.
constexpr std::string_view kPanelLeading = "menuLeading";

// Moves the panel's leading edge and lays out at once, so an animation around it sees the move.
void slidePanel(ui::UIView& root, double leading) {
  // Every constraint of root with this identifier is moved. If none matches, the panel stays where
  // it is.
  for (const auto& constraint : root.constraints()) {
    if (constraint->identifier() == kPanelLeading) constraint->setConstant(leading);
  }
  root.layoutIfNeeded();
}

// The year is taken from the clock's whole-day count, after flooring the time point to days.
int currentYear() {
  const auto days = std::chrono::floor<std::chrono::days>(platform::Clock::now());
  return static_cast<int>(std::chrono::year_month_day(days).year());
}

}  // namespace

// The scene is built by layout rather than loaded from a file.
std::shared_ptr<MenuViewController> MenuViewController::instantiate() {
  return instantiateScene<MenuViewController>(
      kTabBarStoryboard, "MenuViewController",
      std::function<void(platform::ui::NibBuilder&, MenuViewController&)>(
          MenuViewController::layout));
}

// Releases each interaction block still held, so that the app does not keep ignoring touches when
// the menu goes while its loader is up.
MenuViewController::~MenuViewController() {
  auto& application = ui::UIApplication::shared();
  for (; interactionBlocks_ > 0; --interactionBlocks_) application.endIgnoringInteractionEvents();
}

void MenuViewController::layout(ui::NibBuilder& nib, MenuViewController& menu) {
  using layout::placed;
  using ui::NSLayoutConstraint;
  const auto bounds = ui::UIScreen::main().bounds();
  // On a 390-point-wide screen the panel is 330 points wide, leaving the 60-point gap.
  const auto panelWidth = bounds.size.width - closedPanelVisibleWidth;
  auto root = nib.make<ui::UIView>(bounds);
  auto backdrop = placed(nib.make<ui::UIView>(bounds));
  auto panel = placed(nib.make<ui::UIView>(ui::CGRect{{0, 0}, {panelWidth, bounds.size.height}}));
  panel->setBackgroundColor(ui::UIColor::white());
  auto profile = placed(nib.make<ui::UIView>(ui::CGRect{{0, 0}, {panelWidth, 150}}));
  auto photo = nib.make<ui::UIImageView>(ui::CGRect{{16, 40}, {60, 60}});
  auto status = nib.make<ui::UIView>(ui::CGRect{{64, 88}, {12, 12}});
  status->setBackgroundColor(ui::UIColor(0.3, 0.7, 0.3));
  std::vector<std::shared_ptr<ui::UILabel>> lines;
  for (int line = 0; line < 3; ++line) {
    // The three profile lines start 24 points apart: at y 40, 64 and 88.
    const ui::CGRect frame{{88, 40.0 + 24 * line}, {0, 22}};
    // The last line is the e-mail address.
    auto label = placed(line == 2 ? std::shared_ptr<ui::UILabel>(nib.make<AddressLabel>(frame))
                                  : nib.make<ui::UILabel>(frame));
    profile->addSubview(label);
    // Every 24 points where the font allows; a pad's larger font pushes the lines apart.
    auto designTop = label->topAnchor().constraintEqualTo(profile->topAnchor(), 40 + 24 * line);
    // The design position sits below default-high priority, so it gives way to the
    // greater-or-equal rules. With larger fonts, each line then stays at least 2 points below the
    // one before it.
    designTop->setPriority(ui::layoutPriority::defaultHigh - 50);
    NSLayoutConstraint::activate(
        {label->leadingAnchor().constraintEqualTo(profile->leadingAnchor(), 88),
         label->trailingAnchor().constraintEqualTo(profile->trailingAnchor(), -8), designTop,
         lines.empty()
             ? label->topAnchor().constraintGreaterThanOrEqualTo(profile->topAnchor(), 40)
             : label->topAnchor().constraintGreaterThanOrEqualTo(lines.back()->bottomAnchor(), 2),
         layout::sizeBound(*label, NSLayoutConstraint::Attribute::height,
                           NSLayoutConstraint::Relation::greaterThanOrEqual, 22)});
    lines.push_back(label);
  }
  // The photo and the status dot get no constraints; they keep their fixed frames inside the
  // profile area.
  for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{photo, status}) {
    profile->addSubview(view);
  }
  auto table = placed(nib.make<ui::UITableView>(ui::CGRect{}));
  table->registerClass(MenuCell::reuseIdentifier, [] { return std::make_shared<MenuCell>(); });
  std::vector<std::shared_ptr<ui::UIImageView>> icons;
  for (const char* image : {"help_icon", "settings_icon", "logout_icon", "offline_sync_icon"}) {
    // The icons sit in one row at x 16, 72, 128 and 184.
    const auto x = 16 + 56 * static_cast<double>(icons.size());
    auto icon = placed(nib.make<ui::UIImageView>(ui::CGRect{{x, 0}, {40, 40}}));
    icon->setImage(ui::UIImage::named(image));
    icons.push_back(icon);
  }
  auto version = placed(nib.make<ui::UILabel>(ui::CGRect{{16, 0}, {panelWidth - 32, 20}}));
  auto copyright = placed(nib.make<ui::UILabel>(ui::CGRect{{16, 0}, {panelWidth - 32, 20}}));
  copyright->setFont(ui::UIFont::systemFont(11));
  for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{profile, table}) {
    panel->addSubview(view);
  }
  for (const auto& icon : icons) panel->addSubview(icon);
  panel->addSubview(version);
  panel->addSubview(copyright);
  root->addSubview(backdrop);
  root->addSubview(panel);

  // The panel spans the screen's height and its width less the trailing gap; it slides by its
  // leading edge. Inside, the list fills what the profile and the footer leave.
  layout::pinEdges(*backdrop, *root);
  // Despite its name, this fixes the panel's width at the root's width less the gap. viewDidLoad
  // widens the gap on a pad, and hidePanel reads it back.
  auto trailing =
      panel->widthAnchor().constraintEqualTo(root->widthAnchor(), -closedPanelVisibleWidth);
  auto leading = panel->leadingAnchor().constraintEqualTo(root->leadingAnchor());
  NSLayoutConstraint::activate({trailing, leading,
                                panel->topAnchor().constraintEqualTo(root->topAnchor()),
                                panel->bottomAnchor().constraintEqualTo(root->bottomAnchor())});
  layout::pinSides(*profile, *panel);
  layout::pinSides(*table, *panel);
  layout::pinSides(*version, *panel, 16);
  layout::pinSides(*copyright, *panel, 16);
  NSLayoutConstraint::activate(
      {profile->topAnchor().constraintEqualTo(panel->topAnchor()),
       profile->heightAnchor().constraintEqualToConstant(150),
       table->topAnchor().constraintEqualTo(profile->bottomAnchor()),
       table->bottomAnchor().constraintEqualTo(icons[0]->topAnchor(), -10),
       version->heightAnchor().constraintEqualToConstant(20),
       copyright->heightAnchor().constraintEqualToConstant(20),
       copyright->bottomAnchor().constraintEqualTo(panel->bottomAnchor(), -16),
       version->bottomAnchor().constraintEqualTo(copyright->topAnchor(), -4)});
  for (std::size_t i = 0; i < icons.size(); ++i) {
    layout::pinSize(*icons[i], {40, 40});
    NSLayoutConstraint::activate(
        {icons[i]->leadingAnchor().constraintEqualTo(panel->leadingAnchor(), 16 + 56.0 * i),
         icons[i]->bottomAnchor().constraintEqualTo(version->topAnchor(), -10)});
  }
  // The tag is what slidePanel looks for; without it, showPanel and hidePanel move nothing.
  leading->setIdentifier(std::string(kPanelLeading));
  menu.menuTrailingConstraint = trailing;
  menu.backgroundView = backdrop;
  menu.menuView = panel;
  menu.tableView = table;
  menu.profileContainerView = profile;
  menu.userImageView = photo;
  menu.userAvailabilityStatusView = status;
  menu.userNameLbl = lines[0];
  menu.employeNameLbl = lines[1];
  // Third line was made as an AddressLabel above, so the cast matches the outlet's type.
  menu.userEmailLbl = std::static_pointer_cast<AddressLabel>(lines[2]);
  menu.helpIconView = icons[0];
  menu.settingsIconView = icons[1];
  menu.logoutIconView = icons[2];
  menu.offlineSyncIconView = icons[3];
  menu.versionLbl = version;
  menu.copyrightLbl = copyright;
  menu.setView(root);
}

void MenuViewController::awakeFromNib() {
  UIViewController::awakeFromNib();
  // Ownership runs one way: the controller holds the interactor, the interactor holds the
  // presenter, and the presenter holds the controller only weakly.
  router = std::make_shared<MenuViewRouter>();
  auto presenter = std::make_shared<MenuViewPresenter>();
  presenter->output = weakSelf();
  output = std::make_shared<MenuViewInteractor>();
  output->output = presenter;
}

void MenuViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // The panel starts off screen; the container slides it in later with showPanel.
  hidePanel();
  auto weak = weakSelf();
  // Absent outlets get no gesture. The action runs only while the menu still exists.
  auto tapTo = [weak](const Outlet<ui::UIImageView>& icon, void (MenuViewController::*action)()) {
    if (!icon) return;
    addTapGesture(*icon, weak, [weak, action](ui::UIGestureRecognizer&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
  };
  if (backgroundView) {
    addTapGesture(*backgroundView, weak, [weak](ui::UIGestureRecognizer&) {
      if (auto self = weak.lock()) self->backgroundViewTapped();
    });
  }
  if (tableView && output) {
    // The interactor, not the controller, supplies the rows and handles their selection.
    tableView->setDataSource(output);
    tableView->setDelegate(output);
  }
  for (const auto& round : std::vector<std::shared_ptr<ui::UIView>>{
           userImageView.get(), userAvailabilityStatusView.get()}) {
    // Half the height rounds a square into a circle, for example a radius of 30 for the 60-point
    // photo.
    if (round) round->layer()->setCornerRadius(round->frame().size.height / 2);
  }
  if (userImageView) {
    // The photo is cut to its circle; without one the circle still shows where it goes.
    userImageView->setClipsToBounds(true);
    userImageView->setBackgroundColor(palette::readOnlyGrey);
    userImageView->layer()->setBorderWidth(1);
    userImageView->layer()->setBorderColor(palette::disabledGrey);
  }
  if (userEmailLbl) {
    // An address has no blanks to break at: a long one goes on on a second line, broken where
    // it reads naturally, else wherever it must.
    userEmailLbl->setNumberOfLines(2);
    userEmailLbl->setLineBreakMode(ui::NSLineBreakMode::byCharWrapping);
  }
  for (const std::shared_ptr<ui::UILabel>& label :
       {userNameLbl.get(), employeNameLbl.get(),
        std::shared_ptr<ui::UILabel>(userEmailLbl.get())}) {
    // The three profile lines are rescaled from a 16-point base and the version line from a
    // 14-point one.
    if (label) label->setFont(Utils::scaled(label->font(), 16));
  }
  if (versionLbl) versionLbl->setFont(Utils::scaled(versionLbl->font(), 14));
  showProfile();
  if (output) output->loadProfileImage(userImageView.get());
  tapTo(helpIconView, &MenuViewController::helpAction);
  tapTo(settingsIconView, &MenuViewController::settingsAction);
  tapTo(logoutIconView, &MenuViewController::logoutAction);
  tapTo(offlineSyncIconView, &MenuViewController::checkAndSyncOfflineData);
  if (copyrightLbl) {
    const int year = currentYear();
    const std::string notice = "\u00a9 " + std::to_string(year) + "-" + std::to_string(year + 1) +
                               " Brantwell. All rights reserved.";
    copyrightLbl->setText(CoreDataManager::shared().localizedText("Copyrights", notice));
  }
  if (versionLbl) showVersion(*versionLbl);
  if (Utils::isPad()) {
    if (auto trailing = menuTrailingConstraint.lock()) {
      // On a pad the gap becomes 40% of the screen width. For a 1024-point screen that is 409.6
      // points, leaving a 614.4-point panel.
      trailing->setConstant(-ui::UIScreen::main().bounds().size.width * 0.4);
    }
  }
  if (helpIconView) {
    auto& manager = AppManager::shared();
    // Help shows only to users granted the diagnosis activity, and only while the app is not in
    // offline mode.
    helpIconView->setHidden(!isActivityAuthorized(RoleActivityCode::CollectDiagnosis) ||
                            manager.isOfflineMode());
  }
}

void MenuViewController::showProfile() {
  auto& manager = AppManager::shared();
  // Without a signed-in user the labels keep whatever text they already have.
  if (!manager.isUserSignedIn(false)) return;
  const auto user = manager.loadSavedUser();
  if (userNameLbl) userNameLbl->setText(user.userName.value_or(""));
  if (employeNameLbl) {
    // Missing values become empty, so this line can read " ()".
    employeNameLbl->setText(user.employeeName.value_or("") + " (" + user.employeeCode.value_or("") +
                            ")");
  }
  if (userEmailLbl) userEmailLbl->setAddress(user.email.value_or(""));
}

void MenuViewController::showVersion(ui::UILabel& label) {
  const auto& defaults = platform::UserDefaults::standard();
  auto text = [&](const char* key) {
    return platform::text::uppercased(defaults.string(key).value_or(""));
  };
  const auto environment = text("ADEnvironment");
  // For example, the version line can read "1.2 45 QA" with "QA" coloured. When the environment is
  // empty nothing is coloured.
  ui::NSAttributedString line(text("ADversion") + " " + text("ADversionCode") + " " + environment);
  if (!environment.empty()) {
    ui::TextAttributes coloured;
    coloured.foregroundColor = ui::UIColor(133 / 255.0, 159 / 255.0, 118 / 255.0);
    line.addAttributes(coloured, line.rangeOf(environment));
  }
  label.setAttributedText(line);
}

void MenuViewController::showPanel() {
  slidePanel(*view(), 0);
  // The backdrop dims to half-black while the panel is open and returns to clear when it closes.
  if (backgroundView) backgroundView->setBackgroundColor(ui::UIColor(0, 0, 0, 0.5));
}

void MenuViewController::hidePanel() {
  const auto trailing = menuTrailingConstraint.lock();
  // The gap comes from the live width constraint, so the panel moves exactly its own width. On a
  // phone this gives -(390 - 60) = -330; on the pad example, -(1024 - 409.6) = -614.4.
  const double gap = trailing ? -trailing->constant() : closedPanelVisibleWidth;
  slidePanel(*view(), -(view()->bounds().size.width - gap));
  if (backgroundView) backgroundView->setBackgroundColor(ui::UIColor(0, 0, 0, 0));
}

void MenuViewController::helpAction() {
  // The screen is shown only if the container still exists. The journey and analytics entries are
  // logged either way.
  if (auto container = delegate.lock()) container->show(HelpViewController::instantiate());
  journey("Menu - Help option selected");
  event("MenuHelpClick");
}

void MenuViewController::settingsAction() {
  if (auto container = delegate.lock()) container->show(SettingsViewController::instantiate());
  journey("Menu - Settings option selected");
  event("MenuSettingsClick");
}

void MenuViewController::logoutAction() {
  if (auto container = delegate.lock()) container->logout();
  journey("Menu - Logout option selected");
  event("LogoutUserClick");
}

void MenuViewController::backgroundViewTapped() {
  if (auto container = delegate.lock()) container->closeMenu();
}

void MenuViewController::checkAndSyncOfflineData() {
  journey("Menu - offline data sync option selected");
  event("MenuSyncDataClick");
  auto& texts = CoreDataManager::shared();
  // In offline mode the user gets an alert, and hideSyncLoader clears the in-progress flag and any
  // block.
  if (AppManager::shared().isOfflineMode()) {
    showAlert(sharedController(), texts.localizedText("ATNoInternet", "No Internet"),
              texts.localizedText("AMNoInternet",
                                  "You appear to be offline. Please connect to the internet and "
                                  "try again or please make sure that your app is in online "
                                  "mode."));
    hideSyncLoader();
    return;
  }
  auto weak = weakSelf();
  // The menu is held weakly across the check, so a closed menu does not run
  // handlePendingOfflineData.
  platform::forms::FormManager::sharedInstance().checkPendingOfflineWork([weak](bool pending) {
    if (auto self = weak.lock()) self->handlePendingOfflineData(pending);
  });
}

// On the engine's queue.
void MenuViewController::handlePendingOfflineData(bool pending) {
  auto& manager = AppManager::shared();
  // With nothing pending, a popup says so and any loader comes down.
  if (!pending) {
    showInfoPopup(sharedController(), std::nullopt,
                  CoreDataManager::shared().localizedText("NoDataAvailableForSync",
                                                          "No data is available for sync."),
                  [](std::optional<bool>) {});
    hideSyncLoader();
    return;
  }
  manager.notifyOfflineSyncStarted();
  // The flag is set after the start notice. showSyncLoader reads it only on a later main-queue
  // turn.
  manager.offlineSyncInProgress = true;
  auto weak = weakSelf();
  platform::forms::FormManager::sharedInstance().startOfflineSync(
      [weak](bool synchronised) { handleOfflineSyncResult(weak, synchronised); });
}

// On the engine's queue; the menu may have closed meanwhile, the synchronisation's end is still
// told.
void MenuViewController::handleOfflineSyncResult(std::weak_ptr<MenuViewController> menu,
                                                 bool synchronised) {
  auto& manager = AppManager::shared();
  // The loader is hidden only if the menu still exists. The flag is cleared again below for the
  // case where it does not.
  if (auto self = menu.lock()) self->hideSyncLoader();
  if (synchronised) {
    manager.notifyOfflineSyncCompleted();
  } else {
    manager.notifyOfflineSyncFailed();
  }
  manager.offlineSyncInProgress = false;
  // The sender is the menu, or null once the menu has gone.
  platform::NotificationCenter::defaultCenter().post(NotificationName::offlineSyncCompleted,
                                                     menu.lock().get());
}

void MenuViewController::showSyncLoader() {
  auto weak = weakSelf();
  platform::dispatch::mainQueue().async([weak] {
    auto self = weak.lock();
    // A start notice that comes after the sync ended blocks nothing.
    if (!self || !AppManager::shared().offlineSyncInProgress) return;
    showLoader(*self, true);
    ui::UIApplication::shared().beginIgnoringInteractionEvents();
    ++self->interactionBlocks_;
  });
}

void MenuViewController::hideSyncLoader() {
  // Cleared at once on the calling queue, so a showSyncLoader turn still queued sees it and blocks
  // nothing.
  AppManager::shared().offlineSyncInProgress = false;
  auto weak = weakSelf();
  platform::dispatch::mainQueue().async([weak] {
    auto self = weak.lock();
    if (!self) return;
    showLoader(*self, false);
    // A hide with no matching show releases nothing, so the count never goes below zero.
    if (self->interactionBlocks_ > 0) {
      --self->interactionBlocks_;
      ui::UIApplication::shared().endIgnoringInteractionEvents();
    }
  });
}

void MenuViewController::networkIsReachable() {
  // The forms engine's offline flag is cleared only when the app itself is not in offline mode.
  if (!AppManager::shared().isOfflineMode()) {
    platform::forms::FormRepositoryConfiguration::sharedInstance().offlineMode = false;
  }
}

void MenuViewController::networkIsNotReachable() {
  // When the network is lost, the engine is told and the loader comes down.
  platform::forms::FormManager::sharedInstance().networkLost();
  hideSyncLoader();
}

void MenuViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  auto& center = platform::NotificationCenter::defaultCenter();
  auto weak = weakSelf();
  // The observers are added on each appearance and removed in viewDidDisappear, keyed by this
  // controller. Each handler runs on the main queue through the weak reference.
  const auto observe = [&](const char* name, void (MenuViewController::*handler)()) {
    observeOnMainQueue(center, name, weak, handler, this);
  };
  observe(NotificationName::networkReachable, &MenuViewController::networkIsReachable);
  observe(NotificationName::networkNotReachable, &MenuViewController::networkIsNotReachable);
  observe(NotificationName::offlineSyncCompleted, &MenuViewController::offlineSyncUpdate);
  observe(NotificationName::offlineSyncStarted, &MenuViewController::offlineSyncStarted);
  AnalyticsService::shared().logScreenView(kMenuScreen);
  journey(kMenuScreen);
}

void MenuViewController::viewDidDisappear(bool animated) {
  UIViewController::viewDidDisappear(animated);
  // Removes every observer registered for this controller in viewDidAppear, so notifications no
  // longer reach a menu that is off screen.
  platform::NotificationCenter::defaultCenter().removeObservers(this);
}

void MenuViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "167");
}

}  // namespace tallowmere
