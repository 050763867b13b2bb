/*
 * Tests the share sheet in a UI test environment over a temporary home. A host screen in the key
 * window presents the sheet, and uitest::advance moves the UI on so that presentation and
 * dismissal complete. Choosing a target copies the file items into the exports folder, together
 * with Message.txt and Subject.txt from any item source. The completion handler is called only
 * once the sheet is gone. The fixture records each completion, so tests check the target, the
 * completed flag and the error alongside the files written and the screens shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/foundation/AppHome.h"
#include "platform/share/UIActivityViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/TempHome.h"

namespace fs = std::filesystem;

namespace {

namespace uitest = platform::ui::testing;
using platform::share::UIActivityItem;
using platform::share::UIActivityType;
using platform::share::UIActivityViewController;
namespace activity = platform::share::activity;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers with the target's name, so a test sees which target the text was made for.
class NamingSource : public platform::share::UIActivityItemSource {
 public:
  std::string activityViewControllerPlaceholderItem(UIActivityViewController&) override {
    // The sheet shows the placeholder on screen before any target is chosen, as
    // ScreenListsTheItemsAndItsButtonsChoose checks.
    return "placeholder";
  }
  std::optional<std::string> activityViewControllerItemForActivityType(
      UIActivityViewController&, const std::optional<UIActivityType>& type) override {
    return "text for " + type.value_or("nothing");
  }
  std::string activityViewControllerSubjectForActivityType(
      UIActivityViewController&, const std::optional<UIActivityType>&) override {
    return "Report subject";
  }
};

// One completion call as the handler saw it; type is empty when the sheet was cancelled.
struct Completion {
  std::optional<UIActivityType> type;
  bool completed;
  std::error_code error;
};

class ShareSheetTest : public ::testing::Test {
 protected:
  // Every test starts with both archives in documents. The constructor body runs after all the
  // members below, the temporary home among them, have been built.
  ShareSheetTest() {
    std::ofstream(documents / "Diagnostics.zip") << "logs archive";
    std::ofstream(documents / "A.sqlite.zip") << "store archive";
  }

  // A sheet shown over a screen in the key window.
  std::shared_ptr<UIActivityViewController> makeSheet(std::vector<UIActivityItem> items,
                                                      std::vector<UIActivityType> excluded = {
                                                          std::string(activity::airDrop),
                                                          std::string(activity::print)}) {
    // Excluded types are set before presenting, and advance(1) lets the presentation finish, so
    // the sheet is the top screen when returned. The handler captures this, so completions land in
    // the fixture's list.
    auto sheet = std::make_shared<UIActivityViewController>(std::move(items));
    sheet->setExcludedActivityTypes(std::move(excluded));
    sheet->setCompletionWithItemsHandler([this](std::optional<UIActivityType> type, bool completed,
                                                std::vector<UIActivityItem>,
                                                std::error_code error) {
      completions.push_back({std::move(type), completed, error});
    });
    host->present(sheet, true);
    uitest::advance(1);
    return sheet;
  }

  tests::TempHome home;
  uitest::UITestEnvironment ui;
  fs::path documents = platform::AppHome::shared().documents();
  fs::path exports = UIActivityViewController::exportsFolder();
  std::shared_ptr<platform::ui::UIViewController> host =
      std::make_shared<platform::ui::UIViewController>();
  std::shared_ptr<platform::ui::UIWindow> window = uitest::showInWindow(host);
  std::vector<Completion> completions;
};

TEST_F(ShareSheetTest, ChosenTargetGetsTheFilesAndItsOwnText) {
  fs::create_directories(exports);
  // An older file of the same name is already in exports, and the copy must replace it.
  std::ofstream(exports / "Diagnostics.zip") << "an older export";
  auto sheet = makeSheet({documents / "Diagnostics.zip", documents / "A.sqlite.zip",
                          std::make_shared<NamingSource>()});

  EXPECT_TRUE(sheet->perform(activity::mail));
  // perform returns true at once, but the handler waits for dismissal, which advance(1) completes.
  EXPECT_TRUE(completions.empty());  // until the sheet is gone
  uitest::advance(1);

  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].type, std::string(activity::mail));
  EXPECT_TRUE(completions[0].completed);
  EXPECT_FALSE(completions[0].error);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(readFile(exports / "Diagnostics.zip"), "logs archive");
  EXPECT_EQ(readFile(exports / "A.sqlite.zip"), "store archive");
  // Message.txt holds the source's text for the chosen mail type, and Subject.txt holds its
  // subject.
  EXPECT_EQ(readFile(exports / "Message.txt"), "text for com.apple.UIKit.activity.Mail");
  EXPECT_EQ(readFile(exports / "Subject.txt"), "Report subject");
}

TEST_F(ShareSheetTest, ExcludedTargetIsNotOffered) {
  auto sheet = makeSheet({documents / "Diagnostics.zip"});

  EXPECT_FALSE(sheet->offers(activity::airDrop));
  // An excluded target can't be performed. No completion comes, the sheet stays up and the exports
  // folder is never made.
  EXPECT_FALSE(sheet->perform(activity::airDrop));
  EXPECT_TRUE(sheet->offers(activity::mail));
  uitest::advance(1);

  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(host->presentedViewController(), sheet);
  EXPECT_FALSE(fs::exists(exports));
}

TEST_F(ShareSheetTest, CancelClosesWithoutExportingAndOnlyOnce) {
  auto sheet = makeSheet({documents / "Diagnostics.zip"});

  sheet->cancel();
  // After cancel, perform is refused and a second cancel is ignored. Exactly one completion
  // arrives, with no type, not completed and no error.
  EXPECT_FALSE(sheet->perform(activity::mail));
  sheet->cancel();
  uitest::advance(1);

  ASSERT_EQ(completions.size(), 1u);
  EXPECT_FALSE(completions[0].type);
  EXPECT_FALSE(completions[0].completed);
  EXPECT_FALSE(completions[0].error);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_FALSE(fs::exists(exports));
}

TEST_F(ShareSheetTest, FileThatCantBeExportedFailsTheTarget) {
  auto sheet = makeSheet({documents / "missing.zip"});

  // perform still returns true for a missing file. The failure arrives in the completion as not
  // completed with no_such_file_or_directory.
  EXPECT_TRUE(sheet->perform(activity::mail));
  uitest::advance(1);

  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].type, std::string(activity::mail));
  EXPECT_FALSE(completions[0].completed);
  EXPECT_EQ(completions[0].error, std::errc::no_such_file_or_directory);
}

// Another instance on the home may remove or replace a file while the sheet is open: the target
// gets what the file held when the sheet was made.
TEST_F(ShareSheetTest, FileChangedAfterTheSheetWasMadeExportsAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
  };
  const Case cases[] = {
      {"removed", [](const fs::path& file) { fs::remove(file); }},
      {"replaced", [](const fs::path& file) { std::ofstream(file) << "another instance's"; }},
  };
  // completions is not cleared between rows, so row i reads entry i. The archive is rewritten
  // first because the previous row removed or replaced it.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::ofstream(documents / "Diagnostics.zip") << "logs archive";
    auto sheet = makeSheet({documents / "Diagnostics.zip"});
    c.change(documents / "Diagnostics.zip");

    // The export carries the content the file had when makeSheet was called, whether the file is
    // now gone or holds other text.
    EXPECT_TRUE(sheet->perform(activity::saveToFiles)) << c.name;
    uitest::advance(1);

    ASSERT_EQ(completions.size(), i + 1) << c.name;
    EXPECT_TRUE(completions[i].completed) << c.name;
    EXPECT_FALSE(completions[i].error) << c.name;
    EXPECT_EQ(readFile(exports / "Diagnostics.zip"), "logs archive") << c.name;
  }
}

TEST_F(ShareSheetTest, ScreenListsTheItemsAndItsButtonsChoose) {
  struct Case {
    const char* button;
    std::optional<UIActivityType> type;  // none: the sheet is cancelled
  };
  const Case cases[] = {
      {"Mail", std::string(activity::mail)},
      {"Save to Files", std::string(activity::saveToFiles)},
      {"Cancel", std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    auto sheet = makeSheet({documents / "Diagnostics.zip", std::make_shared<NamingSource>()});
    // The sheet lists each file by name and the item source by its placeholder.
    ASSERT_EQ(uitest::topScreen(), sheet) << c.button;
    EXPECT_TRUE(uitest::findByText("Diagnostics.zip")) << c.button;
    EXPECT_TRUE(uitest::findByText("placeholder")) << c.button;

    // Tapping a target button acts like perform, and Cancel acts like cancel. completed is true
    // exactly when a target was chosen, and the host is on top again afterwards.
    ASSERT_TRUE(uitest::tap(uitest::findByText(c.button))) << c.button;
    uitest::advance(1);

    ASSERT_EQ(completions.size(), i + 1) << c.button;
    EXPECT_EQ(completions[i].type, c.type) << c.button;
    EXPECT_EQ(completions[i].completed, c.type.has_value()) << c.button;
    EXPECT_EQ(uitest::topScreen(), host) << c.button;
  }
}

TEST_F(ShareSheetTest, ExcludedOwnTargetGetsNoButton) {
  // Excluding Save to Files drops its button, while Mail and Cancel are still shown.
  makeSheet({documents / "Diagnostics.zip"}, {std::string(activity::saveToFiles)});

  EXPECT_FALSE(uitest::findByText("Save to Files"));
  EXPECT_TRUE(uitest::findByText("Mail"));
  EXPECT_TRUE(uitest::findByText("Cancel"));
}

}  // namespace
