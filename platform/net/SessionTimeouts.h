#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace platform::net {

// How long a request session waits: `resource` for the whole transfer, `idle` for the connection
// and then for each next piece of data.
struct SessionTimeouts {
  std::chrono::milliseconds resource{60'000};
  std::chrono::milliseconds idle{60'000};

  // Chosen by the session identifier: the unit-configuration look-up may take 180 s in total, the
  // quick add of equipment 120 s, everything else 60 s; 60 s idle for all. A test override, when
  // set, wins.
  static SessionTimeouts forIdentifier(std::string_view identifier);

  // Makes every session created afterwards use these time-outs (nullopt restores the rule).
  static void overrideForTesting(std::optional<SessionTimeouts> timeouts);

  bool operator==(const SessionTimeouts&) const = default;
};

}  // namespace platform::net
