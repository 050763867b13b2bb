#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/MenuItem.h"
#include "app/model/RecentSearchResult.h"
#include "tests/app/shell/ShellFixture.h"

namespace platform::ui {
class UIViewController;
}
namespace tallowmere {
class ContainerViewController;
class DashboardNavigationController;
class DashboardViewController;
}  // namespace tallowmere

namespace tests {

// Home for a signed-in demo user: the store rows home reads, the container as the window's
// root, and the ways a person reaches its parts.
class HomeTest : public ShellTest {
 protected:
  HomeTest();
  ~HomeTest() override;

  static void storeMenu(const std::vector<tallowmere::MenuItem>& items);
  struct ConfigurationRow {
    std::string key;
    std::string value;
    std::string enumData;
  };
  // Replaces the stored configuration with these rows.
  static void storeConfiguration(const std::vector<ConfigurationRow>& rows);
  static void grantRole(const std::string& code, bool authorize, int parentId = 0);
  // An allowed activity with the description its list row is titled by.
  static void grantActivity(const std::string& code, const std::string& description);
  static void storeRecentSearch(const tallowmere::RecentSearchResult& entry, bool keptOffline);
  void setOffline(bool offline);

  // Signs the demo user in (as stored by an earlier sign-in) and shows home.
  void showHome(const std::string& email = "dana@example.com");
  std::shared_ptr<tallowmere::ContainerViewController> container() const;
  std::shared_ptr<tallowmere::DashboardNavigationController> navigation() const;
  std::shared_ptr<tallowmere::DashboardViewController> dashboard() const;
  // The top screen of home's navigation.
  std::shared_ptr<platform::ui::UIViewController> top() const;
  std::vector<std::string> stackClasses() const;
  // Lets transitions and animations run out.
  static void settle();
};

}  // namespace tests
