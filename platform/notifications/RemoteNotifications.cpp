/*
 * Handles push registration. registerForRemoteNotifications counts the call, then gets or creates
 * a device token held in the notification state. It marks the state registered and posts the token
 * to the handler on the main queue. The token is 32 bytes kept as 64 lowercase hex digits.
 */
#include "platform/notifications/RemoteNotifications.h"

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/dispatch/MainQueue.h"
#include "platform/notifications/NotificationState.h"

namespace platform::notifications {
namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hexOf(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (auto byte : bytes) {
    // High nibble first: the byte 0xA5 becomes "a5".
    text += digits[byte >> 4];
    text += digits[byte & 0x0f];
  }
  return text;
}

std::vector<std::uint8_t> bytesOf(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  // A stored value of the wrong length yields no bytes, which makes deviceToken make a new token.
  if (hex.size() != kTokenBytes * 2) return bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto value = std::stoul(hex.substr(i, 2), nullptr, 16);
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

bool isHex(const std::string& text) {
  // Uppercase digits fail here. The empty string passes, but bytesOf then returns nothing for it.
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The kept token, or a new one kept from now on.
std::vector<std::uint8_t> deviceToken() {
  std::vector<std::uint8_t> token;
  // The check and any new token happen in one update, so concurrent first calls all end up with
  // the same stored token.
  NotificationState::update([&](nlohmann::json& state) {
    const auto kept = state.value("deviceToken", std::string());
    if (isHex(kept)) token = bytesOf(kept);
    if (!token.empty()) return;
    std::random_device random;
    for (std::size_t i = 0; i < kTokenBytes; ++i)
      token.push_back(static_cast<std::uint8_t>(random() & 0xff));
    state["deviceToken"] = hexOf(token);
  });
  return token;
}

}  // namespace

RemoteNotifications& RemoteNotifications::shared() {
  static RemoteNotifications registry;
  return registry;
}

void RemoteNotifications::setTokenHandler(TokenHandler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void RemoteNotifications::registerForRemoteNotifications() {
  TokenHandler handler;
  {
    std::lock_guard lock(mutex_);
    ++registrations_;
    // The handler is copied under the lock and called later without it, so a handler may call
    // setTokenHandler.
    handler = handler_;
  }
  const auto token = deviceToken();
  NotificationState::update([](nlohmann::json& state) { state["registered"] = true; });
  if (!handler) return;
  dispatch::mainQueue().async([handler, token] { handler(token); });
}

bool RemoteNotifications::isRegisteredForRemoteNotifications() const {
  // Read from the state file, so unlike registrationCount this persists across processes that
  // share an app home.
  return NotificationState::read().value("registered", false);
}

int RemoteNotifications::registrationCount() const {
  std::lock_guard lock(mutex_);
  return registrations_;
}

}  // namespace platform::notifications
