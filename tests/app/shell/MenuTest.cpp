/*
 * Checks the side menu opened from home. It covers which stored items it lists, how rows look
 * selected, plain or greyed offline, where row picks and icons lead, and how the version line is
 * built. It also covers when the help icon shows, offline sync with its input block, the profile
 * photo's download and disk cache, and the panel's width on phone and pad. The fixture stores five
 * menu items first. open() shows home only if no window exists yet, then toggles the menu and
 * settles, so a test that opens twice closes the menu in between.
 */
#include <gtest/gtest.h>

#include "app/shell/ContainerViewController.h"
#include "app/shell/MenuCell.h"
#include "app/shell/MenuViewController.h"
#include "app/shell/MenuViewInteractor.h"
#include "app/ui/Utils.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/webimage/WebImageCache.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/ImageServer.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::MenuItem;

// The image names follow the type, e.g. type "2" gets "active_2" and "inactive_2", which the
// selected-row test reads back.
MenuItem item(const std::string& type, const std::string& title) {
  MenuItem menuItem;
  menuItem.type = type;
  menuItem.title = title;
  menuItem.activeImage = "active_" + type;
  menuItem.inactiveImage = "inactive_" + type;
  return menuItem;
}

class MenuTest : public tests::HomeTest {
 protected:
  MenuTest() {
    // Scan (type "1") is stored but not listed, so rows map to Home 0, Collect Logs 1, Add
    // Equipment 2 and Offline Data 3.
    storeMenu({item("0", "Home"), item("1", "Scan"), item("7", "Collect Logs"),
               item("2", "Add Equipment"), item("4", "Offline Data")});
  }
  std::shared_ptr<tallowmere::MenuViewController> open() {
    // A window exists only after showHome, so the second open in a test reuses the home already
    // shown.
    if (!window) showHome();
    container()->toggleMenu();
    settle();
    return container()->menuController;
  }
  std::vector<std::string> titles(tallowmere::MenuViewController& menu) {
    std::vector<std::string> shown;
    for (const auto& entry : menu.output->menuItems) shown.push_back(entry.title);
    return shown;
  }
  std::shared_ptr<tallowmere::MenuCell> cell(tallowmere::MenuViewController& menu, int row) {
    return std::dynamic_pointer_cast<tallowmere::MenuCell>(menu.tableView->cellForRow({0, row}));
  }
  // Counts OfflineSyncCompleted posts seen by the sync test's observer.
  int syncCompletedPosts = 0;
};

TEST_F(MenuTest, ListsTheStoredItemsInOrderWithoutTheScanItem) {
  auto menu = open();
  ASSERT_TRUE(menu);
  EXPECT_EQ(titles(*menu),
            (std::vector<std::string>{"Home", "Collect Logs", "Add Equipment", "Offline Data"}));
  EXPECT_EQ(menu->userNameLbl->text(), "demo.tech");
  EXPECT_EQ(menu->employeNameLbl->text(), "Dana Demo (E7)");
}

TEST_F(MenuTest, RowsLookPickedPlainOrGreyedOffline) {
  setOffline(true);
  auto menu = open();
  // Offline, row 2 (Add Equipment) is greyed while row 3 (Offline Data) keeps the plain colour.
  auto addEquipment = cell(*menu, 2);
  ASSERT_TRUE(addEquipment);
  EXPECT_EQ(addEquipment->titleLbl->textColor(), tallowmere::MenuCell::disableColor);
  EXPECT_EQ(cell(*menu, 3)->titleLbl->textColor(), tallowmere::MenuCell::unselectedColor);
  setOffline(false);
  // Back online, selecting the row switches it to the selected colour and the "active_2" image.
  addEquipment->setSelected(true, false);
  EXPECT_EQ(addEquipment->titleLbl->textColor(), tallowmere::MenuCell::selectedColor);
  EXPECT_EQ(addEquipment->iconImageView->image()->name(), "active_2");
}

TEST_F(MenuTest, PickingARowClosesTheMenuAndShowsTheScreen) {
  auto menu = open();
  // Row 3 is Offline Data. Picking it closes the menu, releases its controller and pushes the
  // Manage Offline Data screen.
  ASSERT_TRUE(uitest::selectRow(menu->tableView.get(), {0, 3}));
  settle();
  EXPECT_FALSE(container()->isExpanded);
  EXPECT_FALSE(container()->menuController);
  EXPECT_EQ(top()->className(), "Tallowmere.ManageOfflineDataViewController");
}

TEST_F(MenuTest, VersionLineIsUpperCaseWithTheEnvironmentColoured) {
  struct Case {
    std::optional<std::string> version, code, environment;
    std::string line;
    bool coloured;
  } cases[] = {
      {"2.4", "118b", "qa", "2.4 118B QA", true},
      {"2.4", "118", std::nullopt, "2.4 118 ", false},
      {std::nullopt, std::nullopt, std::nullopt, "  ", false},
  };
  // Each case sets or removes the three keys first. The line is then version, code and environment
  // joined by spaces and upper-cased: "2.4", "118b" and "qa" give "2.4 118B QA". A missing value
  // leaves its slot empty, so all three missing gives two spaces.
  for (const auto& c : cases) {
    const std::pair<const char*, std::optional<std::string>> values[] = {
        {"ADversion", c.version}, {"ADversionCode", c.code}, {"ADEnvironment", c.environment}};
    for (const auto& [key, value] : values) {
      if (value) {
        defaults.setString(key, *value);
      } else {
        defaults.remove(key);
      }
    }
    ui::UILabel label;
    tallowmere::MenuViewController::showVersion(label);
    ASSERT_TRUE(label.attributedText());
    EXPECT_EQ(label.attributedText()->string(), c.line);
    // The last character tells whether the environment was coloured. Without an environment, the
    // last character is the trailing space and carries no colour.
    const auto last = label.attributedText()->attributes(c.line.size() - 1);
    EXPECT_EQ(last.foregroundColor.has_value(), c.coloured) << c.line;
  }
}

TEST_F(MenuTest, HelpIconNeedsTheRoleAndTheNetwork) {
  // Without the role the icon is hidden. The menu is closed before granting the role so the next
  // open() builds it again.
  EXPECT_TRUE(open()->helpIconView->isHidden());
  container()->closeMenu();
  settle();
  grantRole("CollectDiagnosis", true);
  EXPECT_FALSE(open()->helpIconView->isHidden());
}

TEST_F(MenuTest, SyncOfflineShowsTheNoInternetAlertAndAsksNothing) {
  // Offline, the sync shows the no-internet alert and asks the forms manager for no pending-work
  // check.
  setOffline(true);
  auto menu = open();
  menu->checkAndSyncOfflineData();
  settle();
  EXPECT_TRUE(uitest::findByText("No Internet"));
  EXPECT_EQ(platform::forms::FormManager::sharedInstance().pendingWorkChecks(), 0);
}

TEST_F(MenuTest, SyncWithNothingPendingSaysSo) {
  auto menu = open();
  menu->checkAndSyncOfflineData();
  // The answer arrives asynchronously, so the test polls for the message and then checks that the
  // sync flag was never left raised.
  ASSERT_TRUE(
      waitFor([] { return uitest::findByText("No data is available for sync.") != nullptr; }));
  EXPECT_FALSE(manager.offlineSyncInProgress);
}

TEST_F(MenuTest, SyncWithPendingWorkRunsToItsEndAndReleasesTheScreen) {
  // The engine fails a sync only when the network goes mid-run, which a test can't time.
  for (bool succeeds : {true}) {
    auto& forms = platform::forms::FormManager::sharedInstance();
    forms.queueOfflineWork("inspection");
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "OfflineSyncCompleted", [this](const platform::Notification&) { ++syncCompletedPosts; });
    // A menu left open by an earlier pass is reused; otherwise the menu is opened.
    auto menu = window ? container()->menuController : nullptr;
    if (!menu) menu = open();
    menu->checkAndSyncOfflineData();
    const auto banner =
        succeeds ? "Offline sync completed successfully." : "Unable to sync all transactions.";
    ASSERT_TRUE(waitFor([&] { return uitest::findByText(banner) != nullptr; })) << banner;
    EXPECT_TRUE(uitest::findByText("Offline sync started."));
    // Two settles let the completion handlers run. After that, the sync flag is down, input is
    // accepted again, the view with that tag is gone and exactly one completion was posted.
    settle();
    settle();
    EXPECT_FALSE(manager.offlineSyncInProgress);
    EXPECT_FALSE(ui::UIApplication::shared().isIgnoringInteractionEvents());
    EXPECT_FALSE(uitest::findByTag(789456123));
    EXPECT_EQ(syncCompletedPosts, 1);
    syncCompletedPosts = 0;
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    // Clears the queued work and the observer so the next pass starts from nothing.
    forms.clearPendingOfflineWork();
  }
}

TEST_F(MenuTest, AStartNoticeWhileSyncingBlocksUntilTheEnd) {
  auto menu = open();
  // The flag is set directly, so the start notice finds a sync running and blocks input with the
  // tagged view until the completion notice.
  manager.offlineSyncInProgress = true;
  platform::NotificationCenter::defaultCenter().post("OfflineSyncStarted");
  settle();
  EXPECT_TRUE(ui::UIApplication::shared().isIgnoringInteractionEvents());
  EXPECT_TRUE(uitest::findByTag(789456123));
  platform::NotificationCenter::defaultCenter().post("OfflineSyncCompleted");
  settle();
  EXPECT_FALSE(ui::UIApplication::shared().isIgnoringInteractionEvents());
  // After the end, a late start notice blocks nothing.
  platform::NotificationCenter::defaultCenter().post("OfflineSyncStarted");
  settle();
  EXPECT_FALSE(ui::UIApplication::shared().isIgnoringInteractionEvents());
}

TEST_F(MenuTest, TheProfilePhotoIsDownloadedWhileConnectedAndReadFromTheCacheOtherwise) {
  tests::ImageServer images;
  showHome();
  defaults.setString("ProfileImage", images.url("/profile.png"));
  // The served image is 2 by 3 pixels, so that size tells the downloaded photo apart from any
  // other image.
  const auto isPhoto = [](const std::shared_ptr<const ui::UIImage>& image) {
    return image && image->pixelSize().width == 2 && image->pixelSize().height == 3;
  };
  auto menu = open();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(waitFor([&] { return isPhoto(menu->userImageView->image()); }));
  EXPECT_EQ(menu->userImageView->contentMode(), ui::UIView::ContentMode::scaleAspectFill);
  EXPECT_EQ(images.arrivals(), std::vector<std::string>{"/profile.png"});
  // The download also lands in the disk cache under the profile key, which the offline open relies
  // on.
  ASSERT_TRUE(isPhoto(platform::webimage::WebImageCache::shared().imageFromDiskCache(
      tallowmere::MenuViewInteractor::profileImageKey)));

  container()->toggleMenu();
  settle();
  // Clearing the memory cache and going offline make the next open read the photo from disk, with
  // no second request reaching the server.
  platform::webimage::WebImageCache::shared().clearMemory();
  manager.setConnected(false);
  menu = open();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(isPhoto(menu->userImageView->image())) << "the photo kept on disk";
  EXPECT_EQ(images.arrivals().size(), 1u) << "nothing is downloaded without a connection";
  manager.setConnected(true);
}

TEST_F(MenuTest, NoUsablePhotoAddressDownloadsNothing) {
  tests::ImageServer images;
  showHome();
  // An empty string, a non-address and an ftp address each download nothing. The menu is closed
  // each round so open() builds it again.
  for (const char* address : {"", "not an address", "ftp://127.0.0.1/p.png"}) {
    SCOPED_TRACE(address);
    defaults.setString("ProfileImage", address);
    auto menu = open();
    ASSERT_TRUE(menu);
    settle();
    EXPECT_TRUE(images.arrivals().empty());
    container()->toggleMenu();
    settle();
  }
}

TEST_F(MenuTest, IconsReachTheContainer) {
  auto menu = open();
  // The settings icon pushes the settings screen and closes the menu.
  menu->settingsAction();
  settle();
  EXPECT_EQ(top()->className(), "Tallowmere.SettingsViewController");
  EXPECT_FALSE(container()->menuController);
}

// The open panel leaves a gap of the screen's width: 60 points on a phone, 0.4 of it on a pad;
// the closed panel lies wholly off screen, and its list and lines fit its width.
class MenuLayoutTest : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuLayoutTest, TheOpenPanelLeavesTheDevicesGap) {
  const bool pad = GetParam();
  if (pad) ui::DeviceProfile::setCurrent(ui::DeviceProfile::pad());
  tallowmere::Utils::resetForTesting();  // the app reads the device once
  auto menu = open();
  ASSERT_TRUE(menu);
  const double width = menu->view()->bounds().width();
  // E.g. a 1000-point-wide pad leaves a 400-point gap and a 600-point panel; a phone always leaves
  // 60 points.
  const double gap = pad ? width * 0.4 : 60;
  const auto panel = menu->menuView->frame();
  EXPECT_NEAR(panel.minX(), 0, 1e-6);
  EXPECT_NEAR(panel.width(), width - gap, 1e-6);
  EXPECT_EQ(panel.height(), menu->view()->bounds().height());
  EXPECT_NEAR(menu->tableView->frame().width(), width - gap, 1e-6);
  EXPECT_LE(menu->copyrightLbl->frame().maxX(), panel.width());
  EXPECT_LE(menu->copyrightLbl->frame().maxY(), panel.height());

  container()->toggleMenu();
  settle();
  // Closing may release the menu controller or keep it, so the frame is read through the pointer
  // held from before.
  ASSERT_TRUE(container()->menuController == nullptr || container()->menuController == menu);
  EXPECT_LE(menu->menuView->frame().maxX(), 1e-6) << "closed: off screen";
  // Restores the phone profile and resets the cached device read so later tests see a phone.
  ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
  tallowmere::Utils::resetForTesting();
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "pad" : "phone"; });

}  // namespace
