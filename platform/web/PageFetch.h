#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform::web {

// What fetching a page gave.
struct FetchedPage {
  // Present once a status line arrived.
  std::optional<int> httpStatus;
  std::string contentType;
  std::string body;
  // Where the page came from after redirects.
  std::string finalURL;
  // Why no page came (no connection, time-out, refused redirect, too large...); empty on success.
  std::string error;
};

// The largest page body taken.
inline constexpr std::size_t kMaxPageBytes = 4 * 1024 * 1024;

// Fetches a page over libcurl on the calling thread: https, or plain http only to this machine,
// for the address and every redirect (at most ten), TLS peers and host names verified, the whole
// exchange within `timeout`.
FetchedPage fetchPage(const std::string& url, std::chrono::milliseconds timeout);

}  // namespace platform::web
