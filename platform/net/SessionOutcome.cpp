/*
 * Turns a TransferResult into one SessionOutcome, testing the cases in a fixed order. A transfer
 * error comes first, with or without a status. Then comes a missing status, then a body that
 * parses as a JSON document, then a quoted JSON text at 200 or 201. Anything left fails for other
 * statuses, or succeeds for 200 or 201 with the body as a string or {"success": true}. A journey
 * line is written whenever the body was not clean JSON.
 */
#include "platform/net/SessionOutcome.h"

#include "platform/json/Json.h"
#include "platform/net/Utf8.h"

namespace platform::net {

namespace {

Error notJsonError() {
  return Error{"platform.json",
               3840,
               "The data couldn't be read because it isn't in the correct format.",
               {}};
}

// Whether the text is one JSON text (a quoted string), which the object-or-array parse refuses.
bool isJsonText(std::string_view text) {
  // Exceptions are turned off, so a failed parse yields a discarded value, which is not a string,
  // rather than throwing.
  return json::Value::parse(text.begin(), text.end(), nullptr, false).is_string();
}

Error unreadableError() { return Error{"platform.net", 256, "The answer couldn't be read.", {}}; }

// Status 0 and no error; the answer is an object holding only ErrorDescription.
SessionOutcome noHttpAnswer(std::string_view errorDescriptionText, std::string journeyLine) {
  return SessionOutcome{false, 0,
                        json::Value{{"ErrorDescription", std::string(errorDescriptionText)}},
                        std::nullopt, std::move(journeyLine)};
}

}  // namespace

SessionOutcome SessionOutcome::of(const TransferResult& transfer,
                                  std::string_view errorDescriptionText) {
  if (transfer.transferError) {
    const std::string& description = transfer.transferError->localizedDescription;
    // The transfer failed before any status line arrived.
    if (!transfer.httpStatus) {
      return noHttpAnswer(errorDescriptionText,
                          "Url Session Error didCompleteWithError: " + description);
    }
    const int status = *transfer.httpStatus;
    // Status 503 with description "timed out" gives the journey line "...response parsing done:
    // 503 : timed out" and no answer value.
    return SessionOutcome{false, status, std::nullopt, transfer.transferError,
                          "Url Session Error didCompleteWithError response parsing done: " +
                              std::to_string(status) + " : " + description};
  }

  if (!transfer.httpStatus) {
    return noHttpAnswer(errorDescriptionText,
                        "Url Session Error didFinishDownloading: Unable to parse response. nil");
  }

  const int status = *transfer.httpStatus;
  if (transfer.body) {
    if (auto document = json::parse(*transfer.body)) {
      return SessionOutcome{true, status, std::move(document), std::nullopt, ""};
    }
    // One JSON text (a renewed token) is a sound answer: handed on as it came, quotes and all,
    // and no failure is logged for it.
    if ((status == 200 || status == 201) && isJsonText(*transfer.body)) {
      return SessionOutcome{true, status, json::Value(repairedUtf8(*transfer.body)), std::nullopt,
                            ""};
    }
  }

  std::string journeyLine =
      "Url Session Error didFinishDownloading: Unable to JSONSerialization: " +
      std::to_string(status);
  // A 404 with an HTML body fails with notJsonError; a 404 with no readable body fails with
  // unreadableError.
  if (status != 200 && status != 201) {
    return SessionOutcome{false, status, std::nullopt,
                          transfer.body ? notJsonError() : unreadableError(),
                          std::move(journeyLine)};
  }
  // A 200 with body "OK" succeeds with the JSON string "OK" and still writes the journey line.
  json::Value answer =
      transfer.body ? json::Value(repairedUtf8(*transfer.body)) : json::Value{{"success", true}};
  return SessionOutcome{true, status, std::move(answer), std::nullopt, std::move(journeyLine)};
}

}  // namespace platform::net
