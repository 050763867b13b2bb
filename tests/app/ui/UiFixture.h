#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/TempHome.h"

namespace tests {

namespace uitest = platform::ui::testing;

// A fresh home and store, a fresh UI on the main queue's virtual clock, the app-wide manager as
// in a new process, the screen read anew, and a plain screen in a navigation controller on the
// key window.
class UiTest : public ::testing::Test {
 protected:
  UiTest();
  ~UiTest() override;

  // Stores a server text for `key`, as a language pack does.
  static void storeText(const std::string& key, const std::string& value);

  // The first view of that class on the key window.
  template <class View>
  static std::shared_ptr<View> shown(std::string_view className) {
    const auto views = uitest::findAllByClass(className);
    return views.empty() ? nullptr : std::dynamic_pointer_cast<View>(views.front());
  }
  static std::size_t countShown(std::string_view className) {
    return uitest::findAllByClass(className).size();
  }

  TempHome home;
  uitest::UITestEnvironment environment;
  std::shared_ptr<platform::ui::UIViewController> screen =
      std::make_shared<platform::ui::UIViewController>();
  std::shared_ptr<platform::ui::UINavigationController> navigation =
      std::make_shared<platform::ui::UINavigationController>(screen);
  std::shared_ptr<platform::ui::UIWindow> window;
};

// Records the answers a pop-up gives its handler.
struct Answers {
  std::vector<std::optional<bool>> received;
  std::function<void(std::optional<bool>)> handler() {
    return [this](std::optional<bool> answer) { received.push_back(answer); };
  }
};

}  // namespace tests
