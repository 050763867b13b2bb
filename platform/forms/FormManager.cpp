/*
 * The forms engine calls the app makes: each call is logged in a bounded in-memory list, and its
 * results reach the caller through completions posted to engineQueue_, so they arrive in order on
 * that queue's thread, never inline. The applied configuration is kept in memory; pending offline
 * work, offline units and a launch journal are JSON files in the forms data folder. Each
 * read-modify-write of those files holds mutex_ against this process's threads and the folder's
 * exclusive file lock against other instances, while plain reads take the shared lock. A sync
 * takes the pending work when it starts and removes just those items when its queued completion
 * runs, unless networkLost() came in between.
 */
#include "platform/forms/FormManager.h"

#include <algorithm>

#include "platform/forms/FormDataFolder.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/QuillmoorEngineServerConfig.h"
#include "platform/forms/QuillmoorFormsViewController.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/FileLock.h"
#include "platform/text/DateFormatter.h"

namespace platform::forms {

namespace {

// Only the latest 200 calls stay in memory and the latest 50 launches in the journal; older ones
// drop off the front.
constexpr std::size_t kCallsKept = 200;
constexpr std::size_t kLaunchesKept = 50;

// The work that can be sent: the texts of the list. A member of another kind (a hand-edited
// entry) is no work the engine knows; it stays in the file.
std::vector<std::string> pendingIn(const json::Value& document) {
  std::vector<std::string> work;
  // A document that isn't a list yields no work; ["a", 3, "b"] yields a and b.
  if (!document.is_array()) return work;
  for (const auto& item : document) {
    if (item.is_string()) work.push_back(item.get<std::string>());
  }
  return work;
}

// Says each member a synchronisation leaves behind, naming the file and its place in the list.
void sayUnsendable(const json::Value& document) {
  if (!document.is_array()) return;
  // Places are counted from one, so the 3 in ["a", 3] is reported as item 2.
  const auto file = (FormDataFolder::path() / FormDataFolder::pendingWorkFile).string();
  for (std::size_t index = 0; index < document.size(); ++index) {
    if (document[index].is_string()) continue;
    console::print(file + ": item " + std::to_string(index + 1) +
                   " is not a text; it is not sent and stays in the file");
  }
}

std::string nowText() {
  text::DateFormatter formatter;
  // A fixed pattern, UTC and the POSIX locale keep the text the same whatever the user's own
  // locale and time zone.
  formatter.setDateFormat("yyyy-MM-dd'T'HH:mm:ssZZZZZ");
  formatter.setTimeZone(text::TimeZone::utc());
  formatter.setLocale("en_US_POSIX");
  return formatter.string(Clock::now());
}

std::string textAt(const json::Value& object, const char* key) {
  const auto found = object.find(key);
  // A missing key or a value of another kind reads as empty, so the checks treat it like a text
  // that was never given.
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// The kept copy of a unit brought up to date with a new one: a field the new copy leaves empty
// keeps what the kept copy holds, so a poorer copy never empties a full one.
json::Value keptWith(json::Value kept, const json::Value& unit) {
  if (!kept.is_object()) kept = json::Value::object();
  for (const auto& [key, value] : unit.items()) {
    // Kept {"name":"A","site":"B"} with new {"name":"","site":"C","x":null} gives name A, site C,
    // and x null only because the kept copy had no x.
    const bool empty = value.is_null() || (value.is_string() && value.get<std::string>().empty());
    if (!empty || !kept.contains(key)) kept[key] = value;
  }
  return kept;
}

}  // namespace

FormManager& FormManager::sharedInstance() {
  static FormManager manager;
  return manager;
}

// record takes mutex_ itself, so every caller here records before it takes the lock.
void FormManager::record(std::string operation, json::Value details) {
  std::lock_guard lock(mutex_);
  calls_.push_back({std::move(operation), std::move(details)});
  // One in and at most one out keeps the deque at kCallsKept.
  if (calls_.size() > kCallsKept) calls_.pop_front();
}

void FormManager::journal(const char* operation, const json::Value& configuration) {
  std::lock_guard lock(mutex_);
  // Another instance of the app may write the journal at the same time: read and write as one.
  const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
  // A missing or unreadable journal starts as an empty list.
  auto launches = FormDataFolder::read(FormDataFolder::launchesFile, json::Value::array());
  if (!launches.is_array()) launches = json::Value::array();
  // After the push the oldest entries drop off until 50 remain: with 51, entries 2 to 51 stay. The
  // write's result is not checked, and the launch goes on either way.
  launches.push_back(
      {{"operation", operation},
       {"at", nowText()},
       {"configuration", FormRepositoryConfiguration::withoutSecrets(configuration)}});
  while (launches.size() > kLaunchesKept) launches.erase(launches.begin());
  FormDataFolder::write(FormDataFolder::launchesFile, launches);
}

std::optional<std::string> FormManager::configurationProblem(
    const json::Value& configuration) const {
  const auto credentials = configuration.value("clientCredentials", json::Value::object());
  const bool credentialsComplete = !textAt(credentials, "ClientId").empty() &&
                                   !textAt(credentials, "ClientSecretKey").empty() &&
                                   !textAt(credentials, "TenantCode").empty();
  // Checked in order: a missing base URL or any of the three credentials gives the not-configured
  // message before the user is looked at; a userId of "-1" counts as no user.
  if (textAt(configuration, "baseUrl").empty() || !credentialsComplete) {
    return notConfiguredMessage;
  }
  const auto userId = textAt(configuration, "userId");
  if (userId.empty() || userId == "-1" || textAt(configuration, "accessToken").empty()) {
    return noUserMessage;
  }
  return std::nullopt;
}

void FormManager::beginLaunch() { record("beginLaunch"); }

void FormManager::applyConfiguration(const FormRepositoryConfiguration& configuration) {
  auto snapshot = configuration.snapshot();
  record("applyConfiguration", snapshot);
  std::lock_guard lock(mutex_);
  applied_ = std::move(snapshot);
}

void FormManager::startEngine(StartCompletion completion) {
  record("startEngine");
  // With nothing applied, the empty object has no base URL and gives the not-configured message.
  const auto configuration = appliedConfiguration().value_or(json::Value::object());
  journal("startEngine", configuration);
  std::shared_ptr<QuillmoorNavigationController> screens;
  std::string message = successMessage;
  // Screens are built only for a configuration that passes and doesn't stop at sign-in;
  // sign-in-only runs get null screens with the success message.
  if (const auto problem = configurationProblem(configuration)) {
    message = *problem;
  } else if (!configuration.value("signInOnly", false) &&
             !configuration.value("exitAfterSignIn", false)) {
    const auto parameters = configuration.value("launchParameters", json::Value::object());
    screens = std::make_shared<QuillmoorNavigationController>(
        std::make_shared<QuillmoorFormsViewController>(configuration.value("launchType", 0),
                                                       textAt(parameters, "unitNo"),
                                                       textAt(parameters, "serialNumber")));
  }
  // Every path ends here, so the completion always comes from the engine queue, even for a bad
  // configuration.
  engineQueue_.async([completion = std::move(completion), screens, message] {
    completion(screens, nullptr, message);
  });
}

void FormManager::signInFollowUp(int code) { record("signInFollowUp", code); }

void FormManager::downloadForOffline(DownloadCompletion completion) {
  record("downloadForOffline");
  const auto configuration = appliedConfiguration().value_or(json::Value::object());
  journal("downloadForOffline", configuration);
  auto problem = configurationProblem(configuration);
  // Offline mode is checked only once the configuration passes, so its message never hides a
  // configuration problem.
  if (!problem && configuration.value("offlineMode", false)) problem = offlineMessage;
  json::Value prepared = json::Value::array();
  if (!problem) {
    std::lock_guard lock(mutex_);
    const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
    auto units = FormDataFolder::read(FormDataFolder::offlineUnitsFile, json::Value::object());
    if (!units.is_object()) units = json::Value::object();
    // Units that are not objects are skipped; a unit without a unitNo text is kept under the empty
    // key.
    for (const auto& unit : configuration.value("unitParameterList", json::Value::array())) {
      if (!unit.is_object()) continue;
      const auto unitNo = textAt(unit, "unitNo");
      units[unitNo] = keptWith(units.value(unitNo, json::Value::object()), unit);
      prepared.push_back(unitNo);
    }
    // Only a failed save becomes a problem here; the completion then reports failure and no units.
    if (!FormDataFolder::write(FormDataFolder::offlineUnitsFile, units)) {
      problem = "The forms data could not be saved.";
    }
  }
  engineQueue_.async([completion = std::move(completion), problem, prepared] {
    if (problem) {
      completion(false, nullptr, *problem);
    } else {
      completion(true, json::Value{{"units", prepared}}, "");
    }
  });
}

void FormManager::checkPendingOfflineWork(std::function<void(bool pending)> completion) {
  record("checkPendingOfflineWork");
  {
    std::lock_guard lock(mutex_);
    ++pendingWorkChecks_;
  }
  // The file is read on the engine queue, so it sees work that queueOfflineWork calls wrote before
  // they returned.
  engineQueue_.async([this, completion = std::move(completion)] {
    const auto work = pendingWorkDocument();
    const bool pending = !pendingIn(work).empty();
    // No sync follows to say what stays behind: said here.
    if (!pending) sayUnsendable(work);
    completion(pending);
  });
}

void FormManager::startOfflineSync(std::function<void(bool success)> completion) {
  record("startOfflineSync");
  // What is sent is the work pending now; work queued meanwhile waits for the next sync.
  const auto work = pendingWorkDocument();
  sayUnsendable(work);
  auto sent = pendingIn(work);
  {
    std::lock_guard lock(mutex_);
    // syncRunning_ lets networkLost() mark only a sync in flight; syncInterrupted_ is cleared so
    // an earlier loss doesn't count against this one.
    syncRunning_ = true;
    syncInterrupted_ = false;
  }
  engineQueue_.async([this, completion = std::move(completion), sent = std::move(sent)] {
    bool interrupted = false;
    {
      std::lock_guard lock(mutex_);
      // The flags are read and reset together under the lock, so a loss reported after this point
      // does not affect this sync.
      interrupted = syncInterrupted_;
      syncRunning_ = false;
      syncInterrupted_ = false;
    }
    // On interruption nothing is removed, so the next sync sends the same work again.
    if (!interrupted) removePendingOfflineWork(sent);
    completion(!interrupted);
  });
}

void FormManager::networkLost() {
  record("networkLost");
  std::lock_guard lock(mutex_);
  // A loss while no sync runs is ignored.
  if (syncRunning_) syncInterrupted_ = true;
}

void FormManager::removeOfflineUnits(const std::vector<std::string>& unitNumbers) {
  record("removeOfflineUnits", json::Value{{"units", unitNumbers}});
  std::lock_guard lock(mutex_);
  const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
  auto units = FormDataFolder::read(FormDataFolder::offlineUnitsFile, json::Value::object());
  if (!units.is_object()) return;
  // Unit numbers that are not in the file are skipped; the rest is written back as it was.
  for (const auto& unitNo : unitNumbers) units.erase(unitNo);
  FormDataFolder::write(FormDataFolder::offlineUnitsFile, units);
}

void FormManager::eraseFormData() {
  record("eraseFormData");
  std::lock_guard lock(mutex_);
  // Another instance writing a file back as it read it would bring the erased data back.
  const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
  FormDataFolder::eraseAll();
}

void FormManager::eraseSettings() {
  record("eraseSettings");
  // The stored settings are reset first, then the applied copy, so the next start sees no
  // configuration and reports it as not configured.
  FormRepositoryConfiguration::sharedInstance().reset();
  QuillmoorEngineServerConfig::CLIENT_ID.reset();
  QuillmoorEngineServerConfig::CLIENT_TOKEN.reset();
  QuillmoorEngineServerConfig::TENANT_CODE.reset();
  std::lock_guard lock(mutex_);
  applied_.reset();
}

void FormManager::queueOfflineWork(std::string description) {
  std::lock_guard lock(mutex_);
  // Another instance of the app may queue work at the same time: read and write as one.
  const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
  auto work = FormDataFolder::read(FormDataFolder::pendingWorkFile, json::Value::array());
  if (!work.is_array()) work = json::Value::array();
  // Duplicates are kept: the same description queued twice is two items of work.
  work.push_back(std::move(description));
  FormDataFolder::write(FormDataFolder::pendingWorkFile, work);
}

std::vector<std::string> FormManager::pendingOfflineWork() const {
  return pendingIn(pendingWorkDocument());
}

json::Value FormManager::pendingWorkDocument() const {
  std::lock_guard lock(mutex_);
  // Readers take the shared mode; every writer in this file takes the exclusive one.
  const auto held = FormDataFolder::lock(FileLock::Mode::shared);
  return FormDataFolder::read(FormDataFolder::pendingWorkFile, json::Value::array());
}

void FormManager::removePendingOfflineWork(const std::vector<std::string>& sent) {
  std::lock_guard lock(mutex_);
  const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
  auto work = FormDataFolder::read(FormDataFolder::pendingWorkFile, json::Value::array());
  if (!work.is_array()) return;
  // Each sent item once: the same description queued again later is new work. Members that are
  // no text were not sent and stay.
  for (const auto& item : sent) {
    // Each sent text removes only its first match: file ["a","a",5] with sent ["a"] leaves
    // ["a",5].
    const auto found = std::find(work.begin(), work.end(), json::Value(item));
    if (found != work.end()) work.erase(found);
  }
  FormDataFolder::write(FormDataFolder::pendingWorkFile, work);
}

void FormManager::clearPendingOfflineWork() {
  std::lock_guard lock(mutex_);
  const auto held = FormDataFolder::lock(FileLock::Mode::exclusive);
  // Writes an empty list rather than removing the file.
  FormDataFolder::write(FormDataFolder::pendingWorkFile, json::Value::array());
}

int FormManager::pendingWorkChecks() const {
  std::lock_guard lock(mutex_);
  return pendingWorkChecks_;
}

std::vector<FormManager::EngineCall> FormManager::calls() const {
  std::lock_guard lock(mutex_);
  // Copied out under the lock, so callers get a snapshot while recording goes on.
  return {calls_.begin(), calls_.end()};
}

std::optional<json::Value> FormManager::appliedConfiguration() const {
  std::lock_guard lock(mutex_);
  return applied_;
}

json::Value FormManager::offlineUnits() const {
  std::lock_guard lock(mutex_);
  const auto held = FormDataFolder::lock(FileLock::Mode::shared);
  return FormDataFolder::read(FormDataFolder::offlineUnitsFile, json::Value::object());
}

void FormManager::waitUntilIdleForTesting() {
  // An empty task returns only after everything posted before it has run, since the engine queue
  // runs tasks in order.
  engineQueue_.sync([] {});
}

void FormManager::resetForTesting() {
  // Waiting first means no queued completion changes the sync flags after they are reset; files on
  // disk are left as they are.
  waitUntilIdleForTesting();
  std::lock_guard lock(mutex_);
  calls_.clear();
  applied_.reset();
  pendingWorkChecks_ = 0;
  syncRunning_ = false;
  syncInterrupted_ = false;
}

}  // namespace platform::forms
