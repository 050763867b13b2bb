#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>  // the journal holds JSON details
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/SerialQueue.h"
#include "platform/json/JsonFwd.h"

namespace platform::forms {

class FormRepositoryConfiguration;
class QuillmoorNavigationController;

// The forms engine's entry point: the operations the app calls, and a stand-in engine behind
// them that does the real minimum. It keeps the configuration it was given, records every call,
// keeps the work saved in forms while offline in "FormData" (PendingOfflineWork.json), the units
// prepared for offline use (OfflineUnits.json) and a journal of its runs without secrets
// (Launches.json). Call it from the main queue; every completion runs once, later, on the
// engine's own serial queue.
class FormManager {
 public:
  // The navigation controller holding the forms screen (none when the engine could not start
  // or showed nothing), one value of the engine's own, and a message ("Success" when it ran).
  using StartCompletion = std::function<void(std::shared_ptr<QuillmoorNavigationController>,
                                             const json::Value&, const std::string& message)>;
  // Success flag, one value of the engine's own, message ("" on success).
  using DownloadCompletion =
      std::function<void(bool success, const json::Value&, const std::string& message)>;

  static constexpr const char* successMessage = "Success";
  static constexpr const char* notConfiguredMessage = "The forms service is not configured.";
  static constexpr const char* noUserMessage = "No user is signed in to the forms service.";
  static constexpr const char* offlineMessage = "The forms service cannot be reached offline.";

  // One call the engine received, with what it was given.
  struct EngineCall {
    std::string operation;
    json::Value details;
  };

  static FormManager& sharedInstance();

  // First call of every launch.
  void beginLaunch();
  // Takes the configuration as it reads now; the next start or offline preparation uses it.
  void applyConfiguration(const FormRepositoryConfiguration& configuration);
  // Signs in (a sign-in-only or sign-in-and-exit run: no screen) or opens the forms screen for
  // the applied configuration. Fails without a forms service, credentials or user.
  void startEngine(StartCompletion completion);
  void signInFollowUp(int code);
  // Keeps the units of the applied configuration's unit parameter list for offline use.
  void downloadForOffline(DownloadCompletion completion);
  // True when offline work waits to be synchronised.
  void checkPendingOfflineWork(std::function<void(bool pending)> completion);
  // Sends the work pending now and takes it out of the pending work; false (work kept) when the
  // network was lost first.
  void startOfflineSync(std::function<void(bool success)> completion);
  // The network went while a synchronisation may run.
  void networkLost();
  // Forgets the units prepared for offline use under these unit numbers; the rest of
  // "FormData" (pending work included) stays.
  void removeOfflineUnits(const std::vector<std::string>& unitNumbers);
  // Erases forms, media and activities: everything in "FormData".
  void eraseFormData();
  // Erases the engine's settings: the configuration, the client credentials and the sign-in.
  void eraseSettings();

  // Pending offline work, as the forms screen queues it.
  void queueOfflineWork(std::string description);
  std::vector<std::string> pendingOfflineWork() const;
  // Takes the sent items out of the pending work, each once; what was queued since stays.
  void removePendingOfflineWork(const std::vector<std::string>& sent);
  void clearPendingOfflineWork();
  // How often the app asked whether work is pending.
  int pendingWorkChecks() const;

  // What the engine was told, oldest first (the last 200 calls).
  std::vector<EngineCall> calls() const;
  // The configuration of the last applyConfiguration, nothing after an erase.
  std::optional<json::Value> appliedConfiguration() const;
  // The units kept for offline use, by unit number: their parameter maps.
  json::Value offlineUnits() const;

  // Waits until every completion handed to the engine queue so far has run.
  void waitUntilIdleForTesting();
  // Forgets calls, counts and the applied configuration (files stay: they are the home's).
  void resetForTesting();

 private:
  FormManager() = default;
  void record(std::string operation, json::Value details = nullptr);
  void journal(const char* operation, const json::Value& configuration);
  // The pending work file as it stands, read under the cross-process lock.
  json::Value pendingWorkDocument() const;
  // Why the applied configuration can't reach the forms service; nothing when it can.
  std::optional<std::string> configurationProblem(const json::Value& configuration) const;

  mutable std::mutex mutex_;
  std::deque<EngineCall> calls_;
  std::optional<json::Value> applied_;
  int pendingWorkChecks_ = 0;
  bool syncRunning_ = false;
  bool syncInterrupted_ = false;
  dispatch::SerialQueue engineQueue_{"Quillmoor.engine"};
};

}  // namespace platform::forms
