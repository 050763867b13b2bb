#include "platform/net/RequestURL.h"

#include <curl/curl.h>

#include <memory>
#include <string>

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

}  // namespace

bool isSendableURL(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url) return false;
  // Without CURLU_ALLOW_SPACE or CURLU_DEFAULT_SCHEME the parser refuses blanks and relative
  // forms, as the request would.
  if (curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
    return false;
  }
  const std::string scheme = partOf(url.get(), CURLUPART_SCHEME);
  return (scheme == "http" || scheme == "https") && !partOf(url.get(), CURLUPART_HOST).empty();
}

}  // namespace platform::net
