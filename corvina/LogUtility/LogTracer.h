#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::dispatch {
class SerialQueue;
}

namespace corvina {

// One trace event and its writer. Records and sign-in headers go to the day's "RequestLog";
// records are formatted and appended on one serial queue, in the order queued.
class LogTracer {
 public:
  static constexpr std::string_view requestLog = "RequestLog";
  static constexpr std::string_view traceFolder = "Log Trace";
  static constexpr std::string_view periodStartKey = "LogFileTimeInterval";

  std::string text;  // "ERROR" or "INFO"
  std::string severity;
  std::string className;
  std::string methodName;
  std::string cause;
  std::string type;
  std::string logcontent;
  std::vector<std::string> stackTrace;
  std::string apiError;
  int64_t lineNumber = 0;
  std::string serviceCenterUrl;

  // The record of an exception or error; `cause` is not stored: the reason in `with` shows.
  static LogTracer forException(std::string forExce, std::string inmethod, std::string fromClass,
                                std::string with, std::vector<std::string> exceptionStackTrace,
                                int64_t onLineNumber, std::string cause, std::string withSeverity,
                                std::string withType, std::string contentText);
  // The record of a server call.
  static LogTracer forAPI(std::string forAPI, std::string inmethod, std::string fromClass,
                          std::string withAPIError, int64_t onLineNumber, std::string cause,
                          std::string withSeverity, std::string withType, std::string contentText);

  // Queues `record` for the request log and returns at once.
  void writeLog(const LogTracer& record) const;
  // The record's text with the given time stamp, as it lands in the file.
  std::string recordText(std::string_view timeStamp) const;

  // The queue records are written on; a host may replace it.
  static std::shared_ptr<platform::dispatch::SerialQueue> serialQueue();
  static void setQueue(std::shared_ptr<platform::dispatch::SerialQueue> queue);

  // Appends the sign-in header on the calling thread; nothing when the user is absent or empty.
  void trace(const std::optional<std::string>& withUser, const std::string& withCompany,
             const std::string& withserviceCenter, const std::string& serviceURL);

  // The date with the pattern in the process's zone and locale; nothing without a date.
  static std::optional<std::string> stringFromDate(
      std::optional<std::chrono::system_clock::time_point> from,
      const std::optional<std::string>& outputFormat);
  std::string getDeviceName() const;
  std::string mapToDevice() const;

  // Per-period trace files in Documents/<pathComponent>: a new file starts with getAppInfo().
  void writeToAppLogFile(const std::optional<std::string>& text,
                         const std::optional<std::string>& fileName,
                         const std::optional<std::string>& pathComponent);
  // Documents joined with `component`; nothing when the component would leave Documents.
  std::optional<std::filesystem::path> applicationDocumentsDirectory(
      const std::optional<std::string>& component) const;
  std::string getAppInfo() const;
  // Seconds since 1970 of today's local midnight (true), or of the period start, which is
  // recorded as today when none is stored (false).
  double getTimeInterval(bool isCurrentTime = false) const;
  // Whether the trace period is older than `days` days.
  bool shouldRemoveLogFile(int64_t days) const;
  // Removes the named file from "Log Trace", or with `removeLogsFolder` the whole folder.
  void removeLogFile(const std::string& fileName, bool removeLogsFolder = false) const;
  // Forgets the period start.
  void removeLogFileUserDefaultsData() const;
};

// The main screen's resolution as "%.fx%.f(pixels) %.fx%.f(logical)": native size in pixels,
// then size in points.
std::string mainScreenResolutionText();

}  // namespace corvina
