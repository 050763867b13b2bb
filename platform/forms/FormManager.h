#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {

// One opening of the engine's interface: what kind of work and for which unit.
struct FormLaunch {
  int launchKind = 0;
  std::string unitNumber;
  std::string presenterClass;
};

// The forms engine's entry point. Work the user did in forms while offline waits here until it
// is synchronised.
class FormManager {
 public:
  static FormManager& sharedInstance();

  // Answers, on a queue of the engine, whether offline work waits to be synchronised.
  void checkPendingOfflineWork(std::function<void(bool pending)> completion);

  // Synchronises the pending work; answers, on a queue of the engine, whether all of it went.
  // Work stays pending while the engine is told the sync fails (tests).
  void startOfflineSync(std::function<void(bool synchronised)> completion);
  void setSyncFailsForTesting(bool fails);
  // The app's word that the network dropped during a synchronisation.
  void networkLostDuringSync();
  int networkLosses() const;

  // Opens the engine's interface over the app's screen.
  void launch(FormLaunch launch);
  std::vector<FormLaunch> launches() const;

  // Back to a fresh engine (tests).
  void resetForTesting();

  // A form saved while offline joins the pending work.
  void queueOfflineWork(std::string description);
  std::vector<std::string> pendingOfflineWork() const;
  void clearPendingOfflineWork();
  // How often the app asked whether work is pending.
  int pendingWorkChecks() const;

 private:
  FormManager() = default;

  mutable std::mutex mutex_;
  std::vector<std::string> pending_;
  int checks_ = 0;
  bool syncFails_ = false;
  int networkLosses_ = 0;
  std::vector<FormLaunch> launches_;
};

}  // namespace platform::forms
