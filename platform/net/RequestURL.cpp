#include "platform/net/RequestURL.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform::net {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};

std::string partOf(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return "";
  const std::unique_ptr<char, PartDeleter> part(raw);
  return part.get();
}

bool hasPart(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  const bool present = curl_url_get(url, which, &raw, 0) == CURLUE_OK && raw != nullptr;
  curl_free(raw);
  return present;
}

bool holdsCredentials(CURLU* url) {
  return hasPart(url, CURLUPART_USER) || hasPart(url, CURLUPART_PASSWORD) ||
         hasPart(url, CURLUPART_OPTIONS);
}

// The URL parsed as a request would parse it; nothing when it can't be.
std::unique_ptr<CURLU, UrlDeleter> parsedURL(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return nullptr;
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  // Without CURLU_ALLOW_SPACE or CURLU_DEFAULT_SCHEME the parser refuses blanks and relative
  // forms, as the request would.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
    return nullptr;
  }
  return url;
}

// The scheme and host of a sendable URL; nothing otherwise.
std::optional<std::pair<std::string, std::string>> schemeAndHost(std::string_view text) {
  const auto url = parsedURL(text);
  if (!url) return std::nullopt;
  std::string scheme = partOf(url.get(), CURLUPART_SCHEME);
  std::string host = partOf(url.get(), CURLUPART_HOST);
  if ((scheme != "http" && scheme != "https") || host.empty()) return std::nullopt;
  // Credentials in a URL would travel as Basic authentication on every call and be kept and
  // logged wherever the URL is.
  if (holdsCredentials(url.get())) return std::nullopt;
  return std::pair{std::move(scheme), std::move(host)};
}

// 127.0.0.0/8 written as four decimal parts, "localhost" or "[::1]".
bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  int parts = 0;
  std::size_t at = 0;
  while (at <= host.size()) {
    const auto dot = std::min(host.find('.', at), host.size());
    const auto part = host.substr(at, dot - at);
    if (part.empty() || part.size() > 3 ||
        part.find_first_not_of("0123456789") != std::string::npos || std::stoi(part) > 255) {
      return false;
    }
    if (parts == 0 && part != "127") return false;
    ++parts;
    at = dot + 1;
  }
  return parts == 4;
}

}  // namespace

bool isSendableURL(std::string_view text) { return schemeAndHost(text).has_value(); }

bool carriesCredentials(std::string_view text) {
  const auto url = parsedURL(text);
  return url && holdsCredentials(url.get());
}

bool isPrivateURL(std::string_view text) {
  const auto parts = schemeAndHost(text);
  if (!parts) return false;
  const auto& [scheme, host] = *parts;
  return scheme == "https" || isLoopbackHost(host);
}

bool isLoopbackURL(std::string_view text) {
  const auto parts = schemeAndHost(text);
  return parts && isLoopbackHost(parts->second);
}

}  // namespace platform::net
