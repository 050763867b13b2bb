/*
 * Connects the host's trace calls to LogTracer. traceInfo turns its enum arguments into text on
 * the caller's thread, packs everything into a TraceCall and moves it to the global queue. There,
 * record picks an exception or server-call record from the error's variant alternative and queues
 * it again on LogTracer's serial queue. traceUser and clearLogsAfterNDays run on the calling
 * thread.
 */
#include "corvina/LogUtility/LogTracerManager.h"

#include <cstdio>

#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/LogTracer.h"
#include "platform/dispatch/GlobalQueue.h"

namespace corvina {
namespace {

// One traceInfo call's arguments after conversion to text, held until the global queue runs it.
struct TraceCall {
  TraceError withErr;
  std::string text;
  std::string forMethod;
  std::string inClass;
  int64_t line;
  std::string cause;
  std::string severity;
  std::string type;
  std::string content;
  std::function<void(bool)> errorException;
};

void record(TraceCall call) {
  // Shared by the exception and error-code branches; call.cause is passed but forException drops
  // it, so the reason becomes the cause.
  const auto exceptionRecord = [&](std::string reason, std::vector<std::string> stack) {
    return LogTracer::forException(call.text, call.forMethod, call.inClass, std::move(reason),
                                   std::move(stack), call.line, call.cause, call.severity,
                                   call.type, call.content);
  };
  LogTracer tracer;
  bool isException = true;
  if (const auto* exception = std::get_if<TraceException>(&call.withErr)) {
    // An exception without a reason gets an empty cause, and its stack symbols become the stack
    // trace.
    tracer = exceptionRecord(exception->reason.value_or(""), exception->callStackSymbols);
  } else if (const auto* error = std::get_if<std::error_code>(&call.withErr)) {
    tracer = exceptionRecord(error->message(), {});
  } else {
    const auto* apiError = std::get_if<std::string>(&call.withErr);
    tracer = LogTracer::forAPI(call.text, call.forMethod, call.inClass,
                               apiError ? *apiError : std::string(), call.line, call.cause,
                               call.severity, call.type, call.content);
    isException = false;
  }
  tracer.writeLog(tracer);
  // The callback runs once writeLog has queued the record, possibly before the record reaches the
  // file.
  if (call.errorException) call.errorException(isException);
}

}  // namespace

void LogTracerManager::traceInfo(LOG_TRACE_TYPE type, std::string inClass, std::string forMethod,
                                 SEVERITY_TYPE severity, int64_t line, TraceError withErr,
                                 std::string content, std::string /*module*/, ERROR_MESSAGE text,
                                 std::string cause, std::any /*extra*/,
                                 std::function<void(bool)> errorException) {
  TraceCall call{std::move(withErr),
                 std::string(errorMessageString(text)),
                 std::move(forMethod),
                 std::move(inClass),
                 line,
                 std::move(cause),
                 std::string(severityString(severity)),
                 std::string(traceTypeString(type)),
                 std::move(content),
                 std::move(errorException)};
  platform::dispatch::globalQueue().async(
      [call = std::move(call)]() mutable { record(std::move(call)); });
}

void LogTracerManager::traceUser(const std::optional<std::string>& user,
                                 const std::string& withCompany,
                                 const std::string& withserviceCenter,
                                 const std::string& serviceURL) {
  LogTracer().trace(user, withCompany, withserviceCenter, serviceURL);
}

void LogTracerManager::clearLogsAfterNDays(int64_t days, bool removeLogsFolder) {
  const LogTracer tracer;
  if (!tracer.shouldRemoveLogFile(days)) return;
  const double start = tracer.getTimeInterval(false);
  char suffix[64];
  // %0.f rounds the start to whole seconds: a start of 1700000000 names
  // "<prefix>_Log_iOS_1700000000.txt".
  std::snprintf(suffix, sizeof suffix, "_Log_iOS_%0.f.txt", start);
  const std::string fileName = frameworkGlobals().LOG_TXT_FILE_PREFIX + suffix;
  CommonParameters::sharedInstance().setFileName(fileName);
  tracer.removeLogFile(fileName, removeLogsFolder);
  // Forgotten even when removal fails, since removal errors are ignored, so the next read starts a
  // new period.
  tracer.removeLogFileUserDefaultsData();
}

}  // namespace corvina
