/*
 * Keeps the notification state as a JSON object in state.json under the app home's Notifications
 * folder, guarded by one process-wide mutex. Both read and update go through readLocked, which
 * checks the kinds of the listed members and falls back to an empty object when nothing is read.
 * update does its read, change and atomic write under one lock, so concurrent updates never drop
 * each other's edits.
 */
#include "platform/notifications/NotificationState.h"

#include <mutex>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"
#include "platform/json/SettingsFile.h"

namespace platform::notifications {
namespace {

std::mutex& stateMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path stateFile() { return NotificationState::folder() / "state.json"; }

nlohmann::json readLocked() {
  return json::readSettingsObject(stateFile(), "notification state file",
                                  {{"authorizationStatus", json::Kind::text},
                                   {"answerToRequest", json::Kind::text},
                                   {"deviceToken", json::Kind::text},
                                   {"registered", json::Kind::boolean}})
      .value_or(nlohmann::json::object());
}

}  // namespace

std::filesystem::path NotificationState::folder() {
  return AppHome::shared().root() / "Notifications";
}

nlohmann::json NotificationState::read() {
  std::lock_guard lock(stateMutex());
  return readLocked();
}

void NotificationState::update(const std::function<void(nlohmann::json&)>& change) {
  std::lock_guard lock(stateMutex());
  auto state = readLocked();
  change(state);
  std::error_code error;
  // The error_code overload keeps a failure here from throwing.
  std::filesystem::create_directories(folder(), error);
  writeFileAtomically(stateFile(), state.dump(2));
}

}  // namespace platform::notifications
