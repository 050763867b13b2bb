#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::ui {
class UIViewController;
}

namespace corvina {

class CorvinaNavigationController;

// What the speed-test screen calls back on the host, on the main queue.
class UserLogDelegate {
 public:
  virtual ~UserLogDelegate() = default;
  virtual void sendReportEmail() = 0;
  virtual void didSelectBack() = 0;
};

// Delegate of CorvinaNavigationController; nothing in the framework calls it.
class CorvinaDelegate {
 public:
  virtual ~CorvinaDelegate() = default;
  virtual void corvinaNavigationControllerDidLoad() = 0;
};

// The host's way into the speed-test screen and the framework's console switch.
class CorvinaManager {
 public:
  using RootViewControllerCompletion = std::function<void(
      std::shared_ptr<CorvinaNavigationController>, std::shared_ptr<platform::ui::UIViewController>,
      std::optional<std::string>)>;

  static CorvinaManager& sharedInstance();

  // Held strongly: the last screen that registered stays alive until another replaces it.
  std::shared_ptr<UserLogDelegate> userLogDelegate() const;
  void setUserLogDelegate(std::shared_ptr<UserLogDelegate> delegate);

  // Read from whatever thread prints, hence atomic.
  bool printLog() const { return printLog_.load(); }
  void setPrintLog(bool on) { printLog_.store(on); }

  // Builds the speed-test screen inside a CorvinaNavigationController and calls `completion`
  // synchronously with both and an absent text. Defined with the headless UI toolkit.
  void getRootViewController(const RootViewControllerCompletion& completion);

 private:
  CorvinaManager() = default;

  mutable std::mutex mutex_;
  std::shared_ptr<UserLogDelegate> userLogDelegate_;
  std::atomic<bool> printLog_{true};
};

}  // namespace corvina
