/*
 * Handles notification permission and local notices. The authorization status and the answer to a
 * permission request live in the shared notification state. Each local notice is appended as one
 * JSON line to requests.jsonl. Categories, the delegate and a pending test failure are kept in
 * memory under mutex_. The asynchronous calls run their work and completions on a private serial
 * queue, so completions run in call order. recordedRequests reads the file back and skips any line
 * that is not a JSON object.
 */
#include "platform/notifications/UserNotificationCenter.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/KeptFile.h"
#include "platform/foundation/WholeAppend.h"
#include "platform/json/MistypedMembers.h"
#include "platform/notifications/NotificationState.h"

namespace platform::notifications {
namespace {

using Json = nlohmann::json;

// One table serves both directions of the conversion between status and stored text.
const std::vector<std::pair<AuthorizationStatus, const char*>>& statusNames() {
  static const std::vector<std::pair<AuthorizationStatus, const char*>> names = {
      {AuthorizationStatus::notDetermined, "notDetermined"},
      {AuthorizationStatus::denied, "denied"},
      {AuthorizationStatus::authorized, "authorized"},
      {AuthorizationStatus::provisional, "provisional"},
      {AuthorizationStatus::ephemeral, "ephemeral"}};
  return names;
}

const char* nameOf(AuthorizationStatus status) {
  for (const auto& [value, name] : statusNames())
    if (value == status) return name;
  return "notDetermined";
}

AuthorizationStatus statusNamed(const std::string& text) {
  for (const auto& [value, name] : statusNames())
    if (text == name) return value;
  // Missing or unrecognised text, such as "Authorized" with a capital, reads as notDetermined.
  return AuthorizationStatus::notDetermined;
}

AuthorizationStatus storedStatus(const Json& state) {
  return statusNamed(state.value("authorizationStatus", std::string()));
}

std::filesystem::path requestsFile() { return NotificationState::folder() / "requests.jsonl"; }

Json toJson(const NotificationRequest& request) {
  Json line = {{"identifier", request.identifier},
               {"title", request.content.title},
               {"body", request.content.body},
               {"sound", request.content.defaultSound},
               {"triggerSeconds", request.triggerSeconds},
               {"repeats", request.repeats}};
  // badge is written only when set, so a line without it reads back with no badge.
  if (request.content.badge) line["badge"] = *request.content.badge;
  return line;
}

NotificationRequest fromJson(Json line) {
  // The listed kinds are checked against the line before reading. The reads below fall back to
  // their defaults for absent members.
  json::dropMistypedMembers(line,
                            {{"identifier", json::Kind::text},
                             {"title", json::Kind::text},
                             {"body", json::Kind::text},
                             {"sound", json::Kind::boolean},
                             {"badge", json::Kind::integer},
                             {"triggerSeconds", json::Kind::number},
                             {"repeats", json::Kind::boolean}},
                            requestsFile().string());
  NotificationRequest request;
  request.identifier = line.value("identifier", std::string());
  request.content.title = line.value("title", std::string());
  request.content.body = line.value("body", std::string());
  request.content.defaultSound = line.value("sound", false);
  if (line.contains("badge")) request.content.badge = line["badge"].get<std::int64_t>();
  request.triggerSeconds = line.value("triggerSeconds", 0.0);
  request.repeats = line.value("repeats", false);
  return request;
}

bool appendLine(const std::string& line) {
  std::error_code error;
  std::filesystem::create_directories(NotificationState::folder(), error);
  // Returns true when appendWhole returns a false value.
  return !appendWhole(requestsFile(), line + "\n");
}

}  // namespace

UserNotificationCenter& UserNotificationCenter::current() {
  // Kept past the end of main: its queue's thread must not be joined while statics go away.
  static auto* center = new UserNotificationCenter;
  return *center;
}

UserNotificationCenter::UserNotificationCenter()
    : queue_(std::make_unique<dispatch::SerialQueue>("platform.notifications")) {}

UserNotificationCenter::~UserNotificationCenter() = default;

void UserNotificationCenter::getNotificationSettings(SettingsHandler completion) {
  queue_->async([completion = std::move(completion)] {
    completion({storedStatus(NotificationState::read())});
  });
}

// The options are ignored.
void UserNotificationCenter::requestAuthorization(unsigned, AuthorizationHandler completion) {
  queue_->async([this, completion = std::move(completion)] {
    std::optional<NotificationError> failure;
    {
      std::lock_guard lock(mutex_);
      // exchange takes the failure and clears it, so only one request fails.
      failure = std::exchange(nextFailure_, std::nullopt);
    }
    // A failed request leaves the stored status untouched.
    if (failure) return completion(false, failure);
    AuthorizationStatus status = AuthorizationStatus::notDetermined;
    // Only an undecided status consults answerToRequest, and the result is stored. A later request
    // therefore gets the same answer: with "deny" the first call stores denied and reports false,
    // and every later call also reports false.
    NotificationState::update([&](Json& state) {
      status = storedStatus(state);
      if (status == AuthorizationStatus::notDetermined) {
        const bool allow = state.value("answerToRequest", std::string("allow")) != "deny";
        status = allow ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
        state["authorizationStatus"] = nameOf(status);
      }
    });
    // Only authorized and provisional count as granted; denied and ephemeral report false.
    completion(
        status == AuthorizationStatus::authorized || status == AuthorizationStatus::provisional,
        std::nullopt);
  });
}

void UserNotificationCenter::add(NotificationRequest request, AddHandler completion) {
  queue_->async([request = std::move(request), completion = std::move(completion)] {
    // Appending on the queue records notices in the order add was called.
    const bool ok = appendLine(toJson(request).dump());
    // The completion may be empty.
    if (!completion) return;
    if (ok) return completion(std::nullopt);
    completion(NotificationError{"The notice could not be recorded."});
  });
}

std::vector<NotificationRequest> UserNotificationCenter::recordedRequests() const {
  std::vector<NotificationRequest> requests;
  // A pipe or a device in its place reads as empty: it is never opened.
  std::istringstream in(
      readKeptFile(requestsFile(), std::numeric_limits<std::size_t>::max()).content);
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions gives a non-object for malformed or torn lines, so those lines
    // are skipped.
    auto parsed = Json::parse(line, nullptr, false);
    if (parsed.is_object()) requests.push_back(fromJson(std::move(parsed)));
  }
  return requests;
}

void UserNotificationCenter::setAuthorizationStatus(AuthorizationStatus status) {
  // Runs on the caller's thread, not the queue, so a requestAuthorization already queued sees this
  // value when it runs.
  NotificationState::update([&](Json& state) { state["authorizationStatus"] = nameOf(status); });
}

void UserNotificationCenter::setAnswerToRequest(bool allow) {
  NotificationState::update(
      [&](Json& state) { state["answerToRequest"] = allow ? "allow" : "deny"; });
}

void UserNotificationCenter::failNextAuthorizationRequestForTesting(NotificationError error) {
  std::lock_guard lock(mutex_);
  nextFailure_ = std::move(error);
}

void UserNotificationCenter::waitForCompletionsForTesting() {
  queue_->sync([] {});
}

void UserNotificationCenter::setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<UserNotificationCenterDelegate> UserNotificationCenter::delegate() const {
  std::lock_guard lock(mutex_);
  // Null once the delegate has been destroyed.
  return delegate_.lock();
}

void UserNotificationCenter::setNotificationCategories(
    std::vector<NotificationCategory> categories) {
  std::lock_guard lock(mutex_);
  categories_ = std::move(categories);
}

std::vector<NotificationCategory> UserNotificationCenter::notificationCategories() const {
  std::lock_guard lock(mutex_);
  return categories_;
}

}  // namespace platform::notifications
