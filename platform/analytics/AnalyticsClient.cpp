/*
 * Keeps a process-wide analytics client that appends each logged event, while collection is on, as
 * one JSON line to events.jsonl under the app home, and can read that file back as events. The
 * settings, the test observer and the appends all share one mutex, which also keeps lines from two
 * threads from mixing. The observer sees every logged event, written or not, after the lock is
 * released. Reading skips lines that are not JSON objects and drops mistyped members before it
 * takes the name and parameters, so a hand-edited file still yields events.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <ctime>
#include <limits>
#include <sstream>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/KeptFile.h"
#include "platform/foundation/WholeAppend.h"
#include "platform/json/MistypedMembers.h"

namespace platform::analytics {
namespace {

std::filesystem::path eventsFile() {
  return AppHome::shared().root() / "Analytics" / "events.jsonl";
}

// to_time_t drops fractions of a second; the result is 20 characters (year-month-day, 'T',
// hours:minutes:seconds, 'Z'), well inside the 32-byte buffer.
std::string utcTimestamp() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(Clock::now());
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

void append(const AnalyticsEvent& event) {
  const auto file = eventsFile();
  std::error_code error;
  // The error is ignored: a folder that can't be made only means the append below fails and the
  // event is dropped.
  std::filesystem::create_directories(file.parent_path(), error);
  const std::string line =
      nlohmann::json{
          {"time", utcTimestamp()}, {"name", event.name}, {"parameters", event.parameters}}
          .dump() +
      "\n";
  appendWhole(file, line);  // events are best effort: one that can't be kept is dropped
}

}  // namespace

AnalyticsClient& AnalyticsClient::shared() {
  // A function-local static, so it is built once on first use, even when threads race to ask for
  // it.
  static AnalyticsClient client;
  return client;
}

void AnalyticsClient::configure() {
  std::lock_guard lock(mutex_);
  configured_ = true;
}

bool AnalyticsClient::isConfigured() const {
  std::lock_guard lock(mutex_);
  return configured_;
}

void AnalyticsClient::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

bool AnalyticsClient::isCollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collecting_;
}

void AnalyticsClient::logEvent(const std::string& name, const nlohmann::json& parameters) {
  // Parameters that are not an object (null, an array, a number) become an empty object, so every
  // stored and observed event carries an object.
  const AnalyticsEvent event{name, parameters.is_object() ? parameters : nlohmann::json::object()};
  Observer observer;
  {
    // The lock also keeps lines from two threads apart.
    std::lock_guard lock(mutex_);
    // The observer is copied under the lock and called only after it is released, so an observer
    // that logs again or replaces itself does not wait on mutex_.
    observer = observer_;
    if (collecting_) append(event);
  }
  if (observer) observer(event);
}

std::vector<AnalyticsEvent> AnalyticsClient::collectedEvents() const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> events;
  // A pipe or a device in its place reads as empty: it is never opened.
  std::istringstream in(
      readKeptFile(eventsFile(), std::numeric_limits<std::size_t>::max()).content);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that isn't JSON (a half-written last line, say) parses to a
    // discarded value, which is not an object and is skipped.
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object()) continue;
    json::dropMistypedMembers(parsed,
                              {{"name", json::Kind::text}, {"parameters", json::Kind::object}},
                              eventsFile().string());
    // value() gives an empty name or an empty object when the member was missing or was dropped as
    // mistyped.
    events.push_back({parsed.value("name", std::string()),
                      parsed.value("parameters", nlohmann::json::object())});
  }
  return events;
}

void AnalyticsClient::setObserverForTesting(Observer observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

}  // namespace platform::analytics
