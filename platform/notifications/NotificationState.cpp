#include "platform/notifications/NotificationState.h"

#include <mutex>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"

namespace platform::notifications {
namespace {

std::mutex& stateMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path stateFile() { return NotificationState::folder() / "state.json"; }

nlohmann::json readLocked() {
  const auto text = readWholeFile(stateFile());
  auto state = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
  return state.is_object() ? state : nlohmann::json::object();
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
