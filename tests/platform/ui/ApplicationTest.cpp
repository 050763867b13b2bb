/*
 * Covers the application object's window bookkeeping, device profiles and URL opening, with
 * RecordingScreen logging view lifecycle calls into a shared log. One test swaps a window's root
 * and checks that the old root, pushed and presented screens are released, and that each
 * disappears before the new root appears. Other tests check the key window and the weak window
 * list, the screen and device sizes for each profile, and the URL opener's filtering, its
 * main-queue answers and its argument passing to an external program.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RecordingScreen.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/URLOpener.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using Log = std::vector<std::string>;

class ApplicationTest : public ::testing::Test {
 protected:
  testing::UITestEnvironment environment_;
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

TEST_F(ApplicationTest, ReplacingTheRootReleasesTheOldTree) {
  std::weak_ptr<UIViewController> oldRoot, oldPushed, oldPresented;
  auto window = std::make_shared<UIWindow>();
  {
    // Built in an inner scope, so once it closes only the window and its root tree keep these
    // screens alive, which the weak pointers then reveal.
    auto root = std::make_shared<RecordingScreen>("old", log_);
    auto navigation = std::make_shared<UINavigationController>(root);
    auto pushed = std::make_shared<RecordingScreen>("pushed", log_);
    auto presented = std::make_shared<RecordingScreen>("presented", log_);
    // oldRoot watches the navigation controller, not the root screen inside it.
    oldRoot = navigation, oldPushed = pushed, oldPresented = presented;
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    navigation->pushViewController(pushed, true);
    pushed->present(presented, true);
    // One simulated second lets the push and present animations finish.
    testing::advance(1);
  }
  log_->clear();
  auto fresh = std::make_shared<RecordingScreen>("fresh", log_);
  window->setRootViewController(fresh);
  testing::drain();
  EXPECT_TRUE(oldRoot.expired());
  EXPECT_TRUE(oldPushed.expired());
  EXPECT_TRUE(oldPresented.expired());
  // The presented screen disappears first, then the pushed one. Only then does the fresh root load
  // and appear.
  EXPECT_EQ(*log_,
            (Log{"presented.willDisappear", "presented.didDisappear", "pushed.willDisappear",
                 "pushed.didDisappear", "fresh.load", "fresh.willAppear", "fresh.didAppear"}));
  // The old root's view has left the window, which now holds a single subview.
  EXPECT_EQ(window->subviews().size(), 1u);
  EXPECT_EQ(testing::topScreen(), fresh);
}

TEST_F(ApplicationTest, TheKeyWindowIsTheLastMadeKeyAndWindowsAreHeldWeakly) {
  auto first = std::make_shared<UIWindow>();
  first->makeKeyAndVisible();
  {
    auto second = std::make_shared<UIWindow>();
    second->makeKeyAndVisible();
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_FALSE(first->isKeyWindow());
    EXPECT_EQ(UIApplication::shared().windows().size(), 2u);
  }
  // Once second goes out of scope the list holds only first. The key window is null because the
  // key window is gone, and first does not become key again.
  EXPECT_EQ(UIApplication::shared().windows(), std::vector<std::shared_ptr<UIWindow>>{first});
  EXPECT_EQ(UIApplication::shared().keyWindow(), nullptr);
  auto hidden = std::make_shared<UIWindow>();
  // A window created without makeKeyAndVisible leaves the list unchanged.
  EXPECT_EQ(UIApplication::shared().windows().size(), 1u) << "a window never shown is not listed";
}

struct DeviceCase {
  std::string name;
  DeviceProfile profile;
  CGSize screen;
  UIUserInterfaceIdiom idiom;
  CGFloat topInset;
  // Lets gtest print each case by its name.
  friend void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }
};

class DeviceProfiles : public ApplicationTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceProfiles, ScreenDeviceAndWindowFollowTheProfile) {
  const auto& c = GetParam();
  // setCurrent switches the global profile; resetForTesting at the end restores the default 375 by
  // 667 size checked on the last line.
  DeviceProfile::setCurrent(c.profile);
  EXPECT_EQ(UIScreen::main().bounds().size, c.screen);
  EXPECT_EQ(UIScreen::main().scale(), c.profile.scale);
  EXPECT_EQ(UIScreen::main().nativeBounds().size,
            (CGSize{c.screen.width * c.profile.scale, c.screen.height * c.profile.scale}));
  EXPECT_EQ(UIDevice::current().userInterfaceIdiom(), c.idiom);
  UIWindow window;
  EXPECT_EQ(window.bounds().size, c.screen);
  // The top safe-area inset is 44 for the notched profile and 20 for the other two.
  EXPECT_EQ(window.safeAreaInsets().top, c.topInset);
  DeviceProfile::resetForTesting();
  EXPECT_EQ(UIScreen::main().bounds().size, (CGSize{375, 667}));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceProfiles,
    ::testing::Values(
        DeviceCase{"phone", DeviceProfile::phone(), {375, 667}, UIUserInterfaceIdiom::phone, 20},
        DeviceCase{"notchedPhone",
                   DeviceProfile::notchedPhone(),
                   {375, 812},
                   UIUserInterfaceIdiom::phone,
                   44},
        DeviceCase{"pad", DeviceProfile::pad(), {768, 1024}, UIUserInterfaceIdiom::pad, 20}),
    [](const auto& info) { return info.param.name; });

TEST_F(ApplicationTest, OpensOnlyWellFormedURLsThroughTheOpener) {
  std::vector<std::string> opened;
  // The opener records every URL it is handed and always reports success, so any false answer
  // comes from the application's own check.
  UIApplication::shared().setURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  std::vector<bool> answers;
  // Only the first two URLs pass the check. The others lack a scheme, start the scheme with a
  // dash, contain a newline or are empty.
  for (std::string url : {"https://example.com/privacy", "app-settings:", "no scheme", "-rf:/",
                          "https://x\n/y", ""}) {
    UIApplication::shared().open(url, [&](bool success) { answers.push_back(success); });
  }
  // The answers arrive asynchronously, so none exist until drain runs the main queue.
  EXPECT_TRUE(answers.empty()) << "answers come on the main queue";
  testing::drain();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "app-settings:"}));
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false, false, false}));
  UIApplication::shared().setApplicationIconBadgeNumber(3);
  EXPECT_EQ(UIApplication::shared().applicationIconBadgeNumber(), 3);
}

TEST_F(ApplicationTest, TheProgramGetsTheURLAsOneArgumentWithoutAShell) {
  auto folder =
      std::filesystem::temp_directory_path() / ("ui-opener-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto script = folder / "opener";
  auto output = folder / "argv";
  // The script writes its argument count and then each argument, each followed by '|', into a
  // temporary file. It then moves that file into place, so the polling loop never reads a
  // half-written file.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << output.string()
                        << ".tmp' && mv '" << output.string() << ".tmp' '" << output.string()
                        << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // The URL contains ';', '&' and '$(...)', which a shell would act on. If it is passed literally,
  // the output shows one argument and no 'pwned' file appears.
  std::string url = "https://x/?a=1;touch " + (folder / "pwned").string() + "&b=$(id)";

  ASSERT_TRUE(openURLWithProgram(script.string(), url));
  // The script may still be running when the call returns, so this waits for its output for up to
  // 500 tries of 10 ms, about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(output); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(output);
  std::string argv((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(argv, "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  // A program path that does not exist makes the call return false.
  EXPECT_FALSE(openURLWithProgram((folder / "missing").string(), url));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::ui
