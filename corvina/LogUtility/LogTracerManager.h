#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "corvina/LogUtility/Enumerations.h"

namespace corvina {

// An exception as the trace log knows it: its reason (when it has one) and its call stack.
struct TraceException {
  std::optional<std::string> reason;
  std::vector<std::string> callStackSymbols;
};

// What a trace call passes as its error: nothing, the server's error text, an exception or an
// error value. Only this decides the kind of record, never the trace type.
using TraceError = std::variant<std::monostate, std::string, TraceException, std::error_code>;

// The host's way into the trace log.
class LogTracerManager {
 public:
  // Turns one event into a record on the global queue and hands it to the trace log; returns at
  // once. `errorException` runs on that queue after the hand-over: true for an exception or
  // error record, false for a server-call record. `module` and `extra` are not used.
  static void traceInfo(LOG_TRACE_TYPE type, std::string inClass, std::string forMethod,
                        SEVERITY_TYPE severity, int64_t line, TraceError withErr,
                        std::string content, std::string module, ERROR_MESSAGE text,
                        std::string cause, std::any extra,
                        std::function<void(bool)> errorException);

  // Writes the sign-in header on the calling thread.
  static void traceUser(const std::optional<std::string>& user, const std::string& withCompany,
                        const std::string& withserviceCenter, const std::string& serviceURL);

  // Removes the current trace period's file (or the whole "Log Trace" folder) once the period
  // is older than `days` days, and forgets the period.
  static void clearLogsAfterNDays(int64_t days, bool removeLogsFolder);
};

// Exported record types that nothing in the system fills.
struct LoggerData {};

struct LogData {
  std::optional<std::string> logText;
  std::optional<std::string> logMethod;
  std::optional<std::string> logClass;
  std::optional<std::string> logCause;
  std::optional<std::string> logType;
  std::optional<std::string> logModule;
  int64_t logLineNo = 0;
  std::any logException;
  bool isAllowToTrace = false;
  std::optional<std::string> logApiError;
  std::optional<std::string> logSeverity;
  std::optional<std::string> content;

  void initLogTracewith(const std::optional<LoggerData>&) {}
};

}  // namespace corvina
