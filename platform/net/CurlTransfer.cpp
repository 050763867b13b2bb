/*
 * Runs one HTTP exchange through a libcurl easy handle on the calling thread. First the request
 * headers are checked for CR, LF or NUL. Then the handle gets the URL, headers, body and two
 * callbacks. appendBody, through a BodyTarget, either passes body pieces to the caller's sink or
 * buffers them up to kMaxAnswerBytes. watchIdle, through an IdleWatch, ends the transfer on
 * cancellation or when no byte has moved for the idle limit. After curl_easy_perform returns, the
 * flags these callbacks left pick the error that goes into the TransferResult, so an abort caused
 * by a callback is reported by its cause, not by curl's generic code.
 */
#include "platform/net/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/text/VisibleText.h"

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

void initializeCurlOnce() {
  static std::once_flag once;
  // call_once makes the global init run a single time even when several threads start transfers
  // together.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the body goes: the sink when there is one, else the text, up to kMaxAnswerBytes.
struct BodyTarget {
  // Used only to ask curl for the announced length when a sink takes the body.
  CURL* handle;
  // Held by reference, so a BodyTarget must not outlive the sink it was built from; here both live
  // in performTransfer's frame.
  const BodySink& sink;
  std::string text;
  bool tooLarge = false;
};

// Returning less than the offered length makes curl abort the transfer; tooLarge records why, so
// performTransfer can report the size rather than a write error.
size_t appendBody(char* data, size_t size, size_t count, void* targetPointer) {
  auto& target = *static_cast<BodyTarget*>(targetPointer);
  const size_t length = size * count;
  if (!target.sink) {
    // Written as a subtraction so the sum can't overflow; text.size() never exceeds the cap, e.g.
    // with 10 bytes left a 20-byte piece is refused.
    if (length > kMaxAnswerBytes - target.text.size()) {
      target.tooLarge = true;
      return 0;
    }
    target.text.append(data, length);
    return length;
  }
  curl_off_t expected = -1;
  // expected stays -1 when curl has no announced length, as BodySink expects.
  curl_easy_getinfo(target.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  // A sink that answers false makes this return 0, which ends the transfer.
  return target.sink({data, length}, expected) ? length : 0;
}

// Ends the transfer when no byte has moved either way for longer than the idle time-out, or
// when the caller cancels.
struct IdleWatch {
  std::chrono::milliseconds limit;
  const CancelCheck& cancelled;
  // The idle clock starts when the watch is built, just before the transfer, so connecting counts
  // toward it.
  Clock::time_point lastActivity = Clock::now();
  curl_off_t lastReceived = 0;
  curl_off_t lastSent = 0;
  bool expired = false;
};

// Only the running counts of received and sent bytes matter; the totals are ignored, and returning
// nonzero aborts the transfer.
int watchIdle(void* watchPointer, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
  auto& watch = *static_cast<IdleWatch*>(watchPointer);
  // Cancellation leaves expired false, so the result falls through to curl's own abort error.
  if (watch.cancelled && watch.cancelled()) return 1;
  const auto now = Clock::now();
  // Any change in either count restarts the clock, so a slow but steady transfer never trips this
  // limit, only the resource time-out.
  if (received != watch.lastReceived || sent != watch.lastSent) {
    watch.lastReceived = received;
    watch.lastSent = sent;
    watch.lastActivity = now;
    return 0;
  }
  // The check runs only when curl calls back, so expiry lands at the first call after the limit;
  // exactly the limit still passes.
  if (now - watch.lastActivity > watch.limit) {
    watch.expired = true;
    return 1;
  }
  return 0;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Shares curl's size-limit code, so the caller sees one error whether this file's cap or curl's
// own check refused the answer.
Error tooLargeError() {
  return Error{"curl",
               CURLE_FILESIZE_EXCEEDED,
               "The answer is larger than " + std::to_string(kMaxAnswerBytes) + " bytes",
               {}};
}

Error curlError(CURLcode code, const char* detail) {
  if (code == CURLE_FILESIZE_EXCEEDED) return tooLargeError();
  // curl's error buffer is preferred when it holds text; otherwise the code's generic description
  // is used.
  std::string description = detail[0] != '\0' ? detail : curl_easy_strerror(code);
  return Error{"curl", code, std::move(description), {}};
}

// A header line break would end the header early and start another; a NUL would cut it short.
std::optional<std::string> headerThatWouldSplit(const HTTPRequest& request) {
  // Built with an explicit length of 3 so the NUL is one of the searched characters; the plain
  // literal constructor would stop before it.
  constexpr std::string_view kBreaking("\r\n\0", 3);
  for (const auto& [name, value] : request.headers) {
    if (name.find_first_of(kBreaking) != std::string::npos ||
        value.find_first_of(kBreaking) != std::string::npos) {
      // Only the name is returned, so the value never appears in the error.
      return name;
    }
  }
  return std::nullopt;
}

}  // namespace

TransferResult performTransfer(const HTTPRequest& request, const SessionTimeouts& timeouts,
                               const BodySink& sink, const CancelCheck& cancelled) {
  // Nothing leaves with such a header; the value is not repeated, it may be a secret.
  if (const auto header = headerThatWouldSplit(request)) {
    // The name may itself hold the break, so it goes through visibleText before it enters the
    // message.
    return TransferResult{{},
                          {},
                          Error{"curl",
                                CURLE_BAD_FUNCTION_ARGUMENT,
                                "The request was not sent: its header \"" +
                                    text::visibleText(*header, text::LineBreaks::show) +
                                    "\" holds a line break or a NUL character",
                                {}}};
  }
  initializeCurlOnce();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  // No option has been set yet, so nothing else needs cleaning.
  if (!curl) return TransferResult{{}, {}, curlError(CURLE_FAILED_INIT, "")};
  CURL* handle = curl.get();

  // The request's timeout can only shorten the idle limit: a 30 s session with a 10 s request
  // gives 10 s, a 60 s request still gives 30 s.
  const auto idle = std::min(timeouts.idle, request.timeout.value_or(timeouts.idle));
  IdleWatch watch{idle, cancelled};
  BodyTarget body{handle, sink, {}};
  char errorText[CURL_ERROR_SIZE] = {};

  // "Expect:" keeps curl from waiting for 100-continue before large bodies.
  curl_slist* rawHeaders = curl_slist_append(nullptr, "Expect:");
  for (const auto& [name, value] : request.headers) {
    // curl_slist_append copies the line, so the temporary string may end right after the call.
    rawHeaders = curl_slist_append(rawHeaders, (name + ": " + value).c_str());
  }
  std::unique_ptr<curl_slist, HeaderListDeleter> headers(rawHeaders);

  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  // Only http and https are spoken, even for a URL naming another scheme.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its time-outs, which matters because transfers run on
  // worker threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // The resource time-out bounds the whole exchange; the idle limit also bounds connecting.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.resource.count()));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(idle.count()));
  // Progress reports are off by default in curl; turning them on is what makes watchIdle run.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, watchIdle);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &watch);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  // Without a sink curl also refuses an answer whose announced length is over the cap before its
  // body arrives; with a sink there is no cap.
  if (!sink) {
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
  }
  if (request.method == "GET") {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // Setting the size makes curl send exactly request.body.size() bytes, NULs included; curl
    // keeps only the pointer, and request outlives perform.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
  }

  const CURLcode code = curl_easy_perform(handle);

  TransferResult result;
  long status = 0;
  // The status is read even when the transfer failed, so an answer cut short still reports it; 0
  // means no answer came and leaves httpStatus unset.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status > 0) result.httpStatus = static_cast<int>(status);
  if (code == CURLE_OK) {
    // With a sink text stays empty, so the result's body is empty too.
    result.body = std::move(body.text);
  } else if (body.tooLarge) {
    result.transferError = tooLargeError();
  } else if (watch.expired) {
    result.transferError = Error{
        "curl",
        CURLE_OPERATION_TIMEDOUT,
        "Operation timed out: nothing moved for " + std::to_string(idle.count()) + " milliseconds",
        {}};
  } else {
    result.transferError = curlError(code, errorText);
  }
  return result;
}

}  // namespace platform::net
