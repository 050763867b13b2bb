#pragma once

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform::analytics {

struct AnalyticsEvent {
  std::string name;
  nlohmann::json parameters;  // an object: text keys, text, integer or flag values
};

// Stand-in for the usage-analytics client. Collected events are appended, one JSON line each
// ({"time", "name", "parameters"}), to "Analytics/events.jsonl" under the app home, where a person
// can read them. While collection is off, events handed to it are dropped. Thread-safe.
class AnalyticsClient {
 public:
  using Observer = std::function<void(const AnalyticsEvent&)>;

  static AnalyticsClient& shared();

  void configure();
  bool isConfigured() const;
  void setAnalyticsCollectionEnabled(bool enabled);
  bool isCollectionEnabled() const;
  void logEvent(const std::string& name, const nlohmann::json& parameters);

  // The events collected in the current app home, oldest first.
  std::vector<AnalyticsEvent> collectedEvents() const;
  // Sees every event handed to logEvent, collected or not; an empty function stops it.
  void setObserverForTesting(Observer observer);

 private:
  AnalyticsClient() = default;

  mutable std::mutex mutex_;
  bool configured_ = false;
  bool collecting_ = true;
  Observer observer_;
};

}  // namespace platform::analytics
