#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "corvina/LogUtility/LogManager.h"
#include "platform/present/ModalHost.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/MainQueuePump.h"

namespace tests {

// What a report's completion was called with, and where.
struct ReportOutcome {
  bool sent = false;
  platform::mail::MFMailComposeResult result{};
  bool onMainThread = false;
};

// Real logs and a real store file in a fresh home, a main queue the test pumps, and a host
// screen to present the report over.
class ReportFixture : public LogFixture {
 protected:
  ReportFixture();
  ~ReportFixture() override;

  // A completion that records its calls.
  corvina::CorvinaLogManager::FinishedCallBack recorder();
  std::vector<ReportOutcome> outcomes() const;
  // Pumps the main queue until `count` outcomes are in (or a few seconds passed).
  bool waitForOutcomes(std::size_t count);
  // Pumps the main queue until the host shows a screen of type T; that screen or null.
  template <typename T>
  std::shared_ptr<T> waitForPresented();

  // A SQLite database with one table and row at `path`.
  static void makeDatabase(const std::filesystem::path& path);
  std::filesystem::path applicationSupport() const;
  // A model with every member set.
  std::shared_ptr<corvina::LogEmailModel> fullDetails() const;

  corvina::CorvinaLogManager& manager = corvina::CorvinaLogManager::shared();
  std::shared_ptr<platform::ModalHost> host = std::make_shared<platform::ModalHost>();

 private:
  bool pumpUntil(const std::function<bool()>& predicate);

  VirtualMainQueue mainQueue_;
  mutable std::mutex mutex_;
  std::vector<ReportOutcome> outcomes_;
};

template <typename T>
std::shared_ptr<T> ReportFixture::waitForPresented() {
  pumpUntil([this] { return host->presentedScreen() != nullptr; });
  return std::dynamic_pointer_cast<T>(host->presentedScreen());
}

}  // namespace tests
