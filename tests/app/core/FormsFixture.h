#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/ContainerViewController.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/core/AppStateFixture.h"

namespace platform::ui {
class UIWindow;
}

namespace tests {

// App state for the forms engine: a fresh engine (its calls and settings, not its files, which
// live in the fresh home), a window with the container screen as root, the process exit
// recorded instead of done, the device held upright.
class FormsTest : public AppStateTest {
 protected:
  using Rows = std::vector<std::pair<std::string, std::string>>;

  FormsTest();
  ~FormsTest() override;

  // The forms service rows (client "client-7", secret "secret-7", base URL, tenant "T01") and
  // any others given, replacing every row in the store.
  void configure(const Rows& extraRows = {});
  // Replaces every configuration row with exactly these.
  void setConfigurationRows(const Rows& rows);
  void addRole(const std::string& code, std::int32_t parentId, bool authorize);
  // sampleUser() as the signed-in user.
  void signIn();
  // The unit last shown in unit details: CAT / Caterpillar, model 320D, category EXC.
  void showUnit();
  // Lets the engine's answers and what they queued on the main queue run.
  void settle();

  // Title and message of the pop-up of that class ("SubmitFailureView", "SubmitSuccessView") on
  // the key window; empty when none is up.
  static std::vector<std::string> popupTexts(std::string_view popupClass);

  // The configuration the engine took last, and the names of its calls in order.
  nlohmann::json applied() const;
  std::vector<std::string> engineCalls() const;

  platform::ui::testing::UITestEnvironment ui;
  std::shared_ptr<tallowmere::ContainerViewController> container;
  std::shared_ptr<platform::ui::UIWindow> window;
  std::vector<int> exits;
};

}  // namespace tests
