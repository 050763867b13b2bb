#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/TempHome.h"

namespace tests {

namespace uitest = platform::ui::testing;

// A fresh home and store, a fresh UI on the main queue's virtual clock, the screen read anew,
// and a plain screen on the key window to put controls on.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest();
  ~ControlsTest() override;

  // Adds `view` to the screen's root view.
  void place(const std::shared_ptr<platform::ui::UIView>& view);
  // Stores a server configuration row.
  static void storeConfiguration(const std::string& key, const std::string& value);
  // Stores a server text for `key`, as a language pack does.
  static void storeText(const std::string& key, const std::string& value);

  TempHome home;
  uitest::UITestEnvironment environment;
  std::shared_ptr<platform::ui::UIViewController> screen =
      std::make_shared<platform::ui::UIViewController>();
  std::shared_ptr<platform::ui::UIWindow> window;
};

// A cell from its class's interface file, woken.
template <class Cell>
std::shared_ptr<Cell> loadCell() {
  const auto views = Cell::nib()->instantiate();
  return views.empty() ? nullptr : std::dynamic_pointer_cast<Cell>(views.front());
}

// The rectangle within rounding.
void expectRect(platform::ui::CGRect actual, platform::ui::CGRect expected);

}  // namespace tests
