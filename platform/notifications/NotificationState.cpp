#include "platform/notifications/NotificationState.h"

#include <mutex>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"
#include "platform/json/MistypedMembers.h"

namespace platform::notifications {
namespace {

std::mutex& stateMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path stateFile() { return NotificationState::folder() / "state.json"; }

nlohmann::json readLocked() {
  const auto text = readWholeFile(stateFile());
  auto state = json::parse(text.value_or("")).value_or(nlohmann::json::object());
  if (!state.is_object()) return nlohmann::json::object();
  json::dropMistypedMembers(state,
                            {{"authorizationStatus", json::Kind::text},
                             {"answerToRequest", json::Kind::text},
                             {"deviceToken", json::Kind::text},
                             {"registered", json::Kind::boolean}},
                            stateFile().string());
  return state;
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
  std::filesystem::create_directories(folder(), error);
  writeFileAtomically(stateFile(), state.dump(2));
}

}  // namespace platform::notifications
