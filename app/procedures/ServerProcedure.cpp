/*
 * Gives every table-driven server call its shared behaviour. getDataRequest traces the request and
 * builds the POST, and the two handle overrides receive the answer, trace it, write the journey
 * lines and pass it on. hasRenewed_ is shared by the first run and its re-runs on the same object:
 * the first 401 on a renewing procedure sets it and starts a token renewal. Success runs execute
 * again, an outage answer goes to reportRenewalOutage, and a refusal signs out on the main queue.
 */
#include "app/procedures/ServerProcedure.h"

#include <any>

#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/SessionEndedNotice.h"
#include "app/procedures/RequestTrace.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/WhitespaceText.h"
#include "corvina/LogUtility/LogTracerManager.h"
#include "platform/dispatch/MainQueue.h"

namespace tallowmere {
namespace {

using corvina::ERROR_MESSAGE;
using corvina::LOG_TRACE_TYPE;
using corvina::SEVERITY_TYPE;
using platform::json::Value;

// Fixed data for one of the three trace records: the method label, severity and kind passed to the
// tracer.
struct TraceRecord {
  const char* method;
  SEVERITY_TYPE severity;
  ERROR_MESSAGE kind;
};

constexpr TraceRecord kRequestRecord{"getDataRequest()", SEVERITY_TYPE::LOW, ERROR_MESSAGE::INFO};
constexpr TraceRecord kSuccessRecord{"handleJSONResponse(json:statusCode:)", SEVERITY_TYPE::LOW,
                                     ERROR_MESSAGE::INFO};
constexpr TraceRecord kFailureRecord{"handleJsonErrorResponse(json:statusCode:)",
                                     SEVERITY_TYPE::MEDIUM, ERROR_MESSAGE::ERROR};

// Every record uses the API trace type, the class name and the app's module code. The empty
// std::any and the no-op completion mean no reply from the tracer is awaited.
void trace(const ProcedureDescription& description, const TraceRecord& record, int line,
           std::string errorText, std::string content, std::string cause) {
  corvina::LogTracerManager::traceInfo(
      LOG_TRACE_TYPE::API, std::string(description.className), record.method, record.severity, line,
      std::move(errorText), std::move(content), AppManager::shared().TallowmereModuleCode,
      record.kind, std::move(cause), std::any(std::string()), [](bool) {});
}

// Yields "" when the answer is not an object, has no "error" key, or holds a non-text error, so
// the journey and trace then carry no reason.
std::string errorTextOf(const Value& json) {
  if (!json.is_object()) return "";
  const auto error = json.find("error");
  return error != json.end() && error->is_string() ? error->get<std::string>() : "";
}

}  // namespace

// Trimming is needed because requestURL appends the path without a separator, so stray white space
// would end up inside the URL.
std::string trimmedServiceUrl() { return trimmingWhitespace(serviceUrl()); }

// The class name also names the base's sessions. Only a reference to the description is kept,
// which is why it must be a static table row.
ServerProcedure::ServerProcedure(const ProcedureDescription& description, ProcedureRequest request,
                                 FinishedCallBack finishedCallBack)
    : URLSessionProcedure(std::string(description.className)),
      request(std::move(request)),
      finishedCallBack(std::move(finishedCallBack)),
      description_(description) {}

// No slash is inserted: the trimmed service URL must end with its own slash before a path such as
// "user/ValidateAppUser".
std::string ServerProcedure::requestURL() const {
  return trimmedServiceUrl() + std::string(description_.path);
}

// Always yields a request, never nullopt. The body is sent as the screen filled it, and the trace
// only reads it.
std::optional<APIDataRequest> ServerProcedure::getDataRequest() {
  const Value& body = request.requestParameters;
  std::string content = requestLines(description_.tracedKeys, body);
  if (description_.parametersHeading) {
    content += "\n" + parametersBlock(*description_.parametersHeading, body);
  }
  std::string cause = "API Called: " + std::string(description_.traceName);
  if (description_.requestCauseSuffix) cause += description_.requestCauseSuffix();
  trace(description_, kRequestRecord, __LINE__, "", std::move(content), std::move(cause));
  // Every procedure posts. Settings changes only the URL through its requestURL override.
  return APIDataRequest{requestURL(), "POST", body};
}

// Order is trace, then journey, then callback, so both log entries exist before the caller reacts.
// The status is passed through unchanged.
void ServerProcedure::handleJSONResponse(const Value& json, int statusCode) {
  trace(description_, kSuccessRecord, __LINE__, "", "",
        "API Success: " + std::string(description_.traceName));
  if (description_.successJourney) {
    LogManager::shared().logUserEvent(std::string(*description_.successJourney));
  }
  if (finishedCallBack) finishedCallBack(json, statusCode);
}

// The error text is taken once and used for the trace record, the journey suffix and nothing else.
// The callback still gets the whole answer.
void ServerProcedure::handleJsonErrorResponse(const Value& json, int statusCode) {
  const std::string errorText = errorTextOf(json);
  trace(description_, kFailureRecord, __LINE__, errorText,
        "Status Code: " + std::to_string(statusCode),
        "API Failed: " + std::string(description_.traceName));

  std::optional<std::string> journey;
  if (description_.failureJourney) {
    journey = std::string(*description_.failureJourney);
    // Suffix example: failureJourney "API Failed: X with error " and error "Bad" give "API Failed:
    // X with error Bad". With the flag off, the prefix alone is logged.
    if (description_.failureJourneyWithError) *journey += errorText;
  }
  const bool journeyLast = description_.failureJourneyPlacement == FailureJourneyPlacement::last;
  if (journey && !journeyLast) LogManager::shared().logUserEvent(*journey);

  // One renewal per run: a re-run that is refused again reports the 401, or a token the server
  // never accepts would loop for ever.
  if (statusCode == 401 && description_.renewsToken && !hasRenewed_.exchange(true)) {
    // The callback is skipped here; it runs only through the re-run's own handlers, or through
    // reportRenewalOutage.
    renewAndRunAgain();
  } else if (finishedCallBack) {
    finishedCallBack(json, statusCode);
  }

  // With placement last, the line is logged after the callback has returned or after
  // renewAndRunAgain has returned, not after the re-run ends.
  if (journey && journeyLast) LogManager::shared().logUserEvent(*journey);
}

void ServerProcedure::renewAndRunAgain() {
  // Capturing a shared pointer keeps the procedure alive until the renewal answers. The object
  // must already be owned by a std::shared_ptr when a 401 arrives.
  auto self = std::static_pointer_cast<ServerProcedure>(shared_from_this());
  renewJWTToken([self](const RenewalResult& result) {
    // A result holding bool means a token was stored, so execute starts the same call again with
    // the unchanged request.
    if (std::holds_alternative<bool>(result)) {
      self->execute();
      return;
    }
    const auto& error = std::get<platform::Error>(result);
    const auto why = error.userInfo.find("error");
    // A renewal error without an "error" entry leaves the reason empty.
    std::string reason = why == error.userInfo.end() ? std::string() : why->second;
    // Error code 503 is an outage: the session stays and the caller hears a 503. Any other code is
    // treated as a refusal.
    if (error.code == 503) {
      self->reportRenewalOutage(reason);
      return;
    }
    // On a refusal the callback never runs. The notice is queued behind the logout so it appears
    // after the logout's own main-queue work.
    platform::dispatch::mainQueue().async([reason = std::move(reason)] {
      AppManager::shared().logout(false);
      // The person learns why the session ended, on the sign-in screen it leads to.
      platform::dispatch::mainQueue().async([reason] { tellSessionEnded(reason); });
    });
  });
}

void ServerProcedure::reportRenewalOutage(const std::string& reason) {
  // The caller gets a synthetic answer shaped like a server error, {"error": reason}, so its error
  // handling can read the reason the usual way.
  const Value answer{{"error", reason}};
  // The offline answer is told by the offline state; an outage by one alert, unless the caller
  // says it in its own words.
  if (!isOfflineAnswer(answer, 503)) tellOutage();
  if (finishedCallBack) finishedCallBack(answer, 503);
}

}  // namespace tallowmere
