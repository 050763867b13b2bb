#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "corvina/LogUtility/LogManager.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/SqliteFile.h"

namespace tests {

// What a report's completion was called with, and where.
struct ReportOutcome {
  bool sent = false;
  platform::mail::MFMailComposeResult result{};
  bool onMainThread = false;
};

// Real logs and a real store file in a fresh home, a fresh UI on an iPhone 13's screen whose
// main queue the test pumps, and a host screen in the key window to present the report over.
class ReportFixture : public LogFixture {
 protected:
  ReportFixture();
  ~ReportFixture() override;

  // A completion that records its calls.
  corvina::CorvinaLogManager::FinishedCallBack recorder();
  std::vector<ReportOutcome> outcomes() const;
  // Pumps the main queue, moving its clock on, until `count` outcomes are in (or a few seconds
  // passed).
  bool waitForOutcomes(std::size_t count);
  // Pumps the main queue until the host shows a screen of type T and it is in place; that
  // screen or null.
  template <typename T>
  std::shared_ptr<T> waitForPresented();

  // A SQLite database with one table and row at `path`.
  static void makeDatabase(const std::filesystem::path& path);
  // The same table and row, plus a second row, written by a connection that stays open in
  // write-ahead-log mode without a checkpoint, as the app's live store is.
  static std::unique_ptr<LiveWalStore> openLiveStore(const std::filesystem::path& path);
  // The rows of that table in a database copy carried as an archive entry's bytes.
  std::vector<std::string> settingsRowsIn(const std::string& databaseBytes) const;
  std::filesystem::path applicationSupport() const;
  // A model with every member set.
  std::shared_ptr<corvina::LogEmailModel> fullDetails() const;

  // A new host screen shown in a new key window.
  void showHost();
  // Pumps the main queue, moving its clock on, until `predicate` holds (or a few seconds passed).
  bool pumpUntil(const std::function<bool()>& predicate);

  platform::ui::testing::UITestEnvironment ui;
  corvina::CorvinaLogManager& manager = corvina::CorvinaLogManager::shared();
  std::shared_ptr<platform::ui::UIViewController> host;
  std::shared_ptr<platform::ui::UIWindow> window;

 private:
  mutable std::mutex mutex_;
  std::vector<ReportOutcome> outcomes_;
};

template <typename T>
std::shared_ptr<T> ReportFixture::waitForPresented() {
  if (!pumpUntil([this] { return host->presentedViewController() != nullptr; })) return nullptr;
  platform::ui::testing::advance(platform::ui::UIViewController::transitionDuration);
  return std::dynamic_pointer_cast<T>(host->presentedViewController());
}

}  // namespace tests
