#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// How a traced request key prints after "Key: ".
enum class TracedValue {
  text,  // the value's text form; empty when absent
  flag,  // "true" or "false"; false when absent or not a flag
  list,  // a list of texts in brackets, ["a", "b"]; [] when absent or not such a list
};

struct TracedKey {
  TracedKey(const char* key, TracedValue shown = TracedValue::text) : name(key), kind(shown) {}
  std::string_view name;
  TracedValue kind;
};

// Where a procedure writes its failure journey line.
enum class FailureJourneyPlacement {
  beforeRenewal,  // before the 401 test
  last,           // after the renewal has started or the callback has returned
};

// Everything that sets one server procedure apart from the others: a table row.
struct ProcedureDescription {
  std::string_view className{};  // also names its request sessions
  std::string_view path{};       // appended to the trimmed service URL
  // Keys of the request trace record, in order; listed keys the body lacks print empty, body keys
  // not listed are not printed.
  std::vector<TracedKey> tracedKeys{};
  std::string_view traceName{};  // "API Called: ", "API Success: ", "API Failed: " + this
  bool renewsToken = false;  // 401 renews the token (once per run) instead of reaching the callback

  std::optional<std::string_view> successJourney{};  // none: no journey line on success
  std::optional<std::string_view> failureJourney{};  // none: no journey line on failure
  bool failureJourneyWithError = true;               // the answer's "error" text follows it
  FailureJourneyPlacement failureJourneyPlacement = FailureJourneyPlacement::beforeRenewal;

  // When set, the request trace content ends with a line break, this heading, a line break and
  // the whole body as pretty JSON.
  std::optional<std::string_view> parametersHeading{};
  // When set, its text follows the request cause ("API Called: <traceName>").
  std::string (*requestCauseSuffix)() = nullptr;
};

}  // namespace tallowmere
