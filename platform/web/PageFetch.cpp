/*
 * Fetches one page with libcurl's easy interface and follows redirects by hand. Each hop's address
 * is checked with net::isPrivateURL before it is requested. The body goes into a Sink capped at
 * kMaxPageBytes, and a single deadline covers all hops. The result carries the final address, the
 * status of the last answer, and either the body with its content type or an error text.
 */
#include "platform/web/PageFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/net/RequestURL.h"

namespace platform::web {

namespace {

constexpr int kMaxRedirects = 10;

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct Sink {
  std::string body;
  bool tooLarge = false;
};

// Write callback. Returning 0 makes curl stop the transfer with a write error, and tooLarge
// records that the cap, not the network, was the cause. Example: with the cap less 100 bytes
// already held, a 200-byte chunk is refused.
size_t takeBody(char* data, size_t size, size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink.body.size() + bytes > kMaxPageBytes) {
    sink.tooLarge = true;
    return 0;
  }
  sink.body.append(data, bytes);
  return bytes;
}

void initializeCurlOnce() {
  static std::once_flag once;
  // Global libcurl setup runs once per process, on whichever thread fetches first.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

FetchedPage fetchPage(const std::string& url, std::chrono::milliseconds timeout) {
  FetchedPage page;
  page.finalURL = url;
  // The first address is judged before any connection, in the same way as each redirect below.
  if (!net::isPrivateURL(url)) {
    page.error = "The page address is not allowed: " + url;
    return page;
  }
  initializeCurlOnce();
  const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    page.error = "The page could not be requested.";
    return page;
  }
  Sink sink;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, not by curl, so each hop is judged like the first address.
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // An empty string asks curl for every encoding it supports and has it decode the body, so the
  // size cap applies to decoded bytes.
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, takeBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (int redirects = 0;; ++redirects) {
    // Each hop starts with an empty body and error text, so nothing from a redirect answer reaches
    // the result.
    sink = Sink{};
    errorText[0] = '\0';
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    curl_easy_setopt(handle, CURLOPT_URL, page.finalURL.c_str());
    // The time left is shared across hops. At least 1 ms is passed because 0 would mean no time
    // limit to curl.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     std::max<long>(1, static_cast<long>(left.count())));
    const CURLcode result = curl_easy_perform(handle);

    long status = 0;
    page.httpStatus.reset();
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) {
      page.httpStatus = static_cast<int>(status);
    }
    if (result != CURLE_OK) {
      // The cap is named first because curl reports it only as a write error; otherwise curl's
      // detailed message is used, and failing that its generic text for the code.
      page.error = sink.tooLarge          ? "The page is too large."
                   : errorText[0] != '\0' ? std::string(errorText)
                                          : std::string(curl_easy_strerror(result));
      return page;
    }
    char* next = nullptr;
    if (status / 100 == 3 && curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &next) == CURLE_OK &&
        next) {
      const std::string target = next;
      // A redirect answer has its status dropped, so a refused or excessive redirect reports no
      // status.
      page.httpStatus.reset();
      if (!net::isPrivateURL(target)) {
        page.error = "The page redirected to an address that is not allowed: " + target;
        return page;
      }
      // redirects is 0 on the first request and reaches 10 only after ten hops were taken, so ten
      // are followed and an eleventh is refused.
      if (redirects == kMaxRedirects) {
        page.error = "The page redirected too many times.";
        return page;
      }
      page.finalURL = target;
      continue;
    }
    // Any other answer is the page, including a 3xx that gives no location.
    char* type = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
      page.contentType = type;
    }
    page.body = std::move(sink.body);
    return page;
  }
}

}  // namespace platform::web
