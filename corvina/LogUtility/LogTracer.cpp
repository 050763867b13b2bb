/*
 * Builds and writes trace records. Each event becomes a LogTracer whose recordText is appended to
 * the request log on a lazily created serial queue, while the sign-in header is written straight
 * from the calling thread. A separate path appends raw text to per-period files under Documents,
 * putting getAppInfo() first in a file that is new or empty. The period's start is a number stored
 * in user defaults: getTimeInterval records it on first read, shouldRemoveLogFile compares it with
 * today's midnight, and removeLogFile and removeLogFileUserDefaultsData end the period.
 */
#include "corvina/LogUtility/LogTracer.h"

#include <cstdio>
#include <mutex>

#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/LogAppender.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/Utility/LogSupport/DeviceType.h"
#include "corvina/Utility/LogSupport/Hardware.h"
#include "corvina/Utility/Utility.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/ListText.h"
#include "platform/ui/UIScreen.h"

namespace corvina {
namespace {

// The framework's own bundle identifier names the trace queue.
constexpr const char* kFrameworkBundleIdentifier = "com.tallowmere.Corvina";
// The 'T' is a literal and the pattern has no zone, so stamps are in the process's local time and
// their first ten characters are the day.
constexpr const char* kRecordTimePattern = "yyyy-MM-dd'T'HH:mm:ss";

std::string stars(size_t count) { return std::string(count, '*'); }

std::string orNA(const std::string& text) { return text.empty() ? "NA" : text; }

std::string appVersion() {
  // Empty when the bundle has no short version string.
  return platform::Bundle::main().infoValue("CFBundleShortVersionString").value_or("");
}

std::mutex& queueMutex() {
  // Allocated and never freed, like the queue holder, so it stays usable during static
  // destruction.
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

// Kept for the life of the process: records queued at exit are not waited for.
std::shared_ptr<platform::dispatch::SerialQueue>& queueHolder() {
  static auto* const holder = new std::shared_ptr<platform::dispatch::SerialQueue>();
  return *holder;
}

}  // namespace

std::string mainScreenResolutionText() {
  const auto& screen = platform::ui::UIScreen::main();
  const platform::ui::CGRect pixels = screen.nativeBounds();
  const platform::ui::CGRect points = screen.bounds();
  char text[128];
  // %.f has precision zero, so each size is rounded to a whole number, as in "1170x2532(pixels)
  // 390x844(logical)"; snprintf cuts anything past 127 characters.
  std::snprintf(text, sizeof text, "%.fx%.f(pixels) %.fx%.f(logical)", pixels.width(),
                pixels.height(), points.width(), points.height());
  return text;
}

LogTracer LogTracer::forException(std::string forExce, std::string inmethod, std::string fromClass,
                                  std::string with, std::vector<std::string> exceptionStackTrace,
                                  int64_t onLineNumber, std::string /*cause*/,
                                  std::string withSeverity, std::string withType,
                                  std::string contentText) {
  // Built as a server-call record with no API error, the exception's reason filling the cause
  // field.
  LogTracer record =
      forAPI(std::move(forExce), std::move(inmethod), std::move(fromClass), "", onLineNumber,
             std::move(with), std::move(withSeverity), std::move(withType), std::move(contentText));
  record.stackTrace = std::move(exceptionStackTrace);
  return record;
}

LogTracer LogTracer::forAPI(std::string forAPI, std::string inmethod, std::string fromClass,
                            std::string withAPIError, int64_t onLineNumber, std::string cause,
                            std::string withSeverity, std::string withType,
                            std::string contentText) {
  LogTracer record;
  record.text = std::move(forAPI);
  record.methodName = std::move(inmethod);
  record.className = std::move(fromClass);
  record.apiError = std::move(withAPIError);
  record.lineNumber = onLineNumber;
  record.cause = std::move(cause);
  record.severity = std::move(withSeverity);
  record.type = std::move(withType);
  record.logcontent = std::move(contentText);
  return record;
}

// Type, class, method, line and cause always appear; severity, stack trace, API error and content
// only when non-empty, so a forAPI record with an empty apiError has no API ERROR line.
std::string LogTracer::recordText(std::string_view timeStamp) const {
  std::string out = "\n\n" + stars(20) + " " + text + " : ";
  out.append(timeStamp).append(" ").append(stars(20));
  out += "\n\nTYPE : " + type;
  if (!severity.empty()) out += "\nSEVERITY : " + severity;
  out += "\nCLASS NAME : " + className;
  out += "\nMETHOD NAME : " + methodName;
  out += "\nLINE NO. : " + std::to_string(lineNumber);
  out += "\nCAUSE : " + cause;
  if (!stackTrace.empty()) out += "\nSTACK TRACE : " + platform::text::listText(stackTrace);
  if (!apiError.empty()) out += "\nAPI ERROR : " + apiError;
  if (!logcontent.empty()) out += "\nPARAMETER/EXCEPTION : " + logcontent;
  return out;
}

std::shared_ptr<platform::dispatch::SerialQueue> LogTracer::serialQueue() {
  // The queue is created on first use under the mutex, so concurrent first calls share one queue.
  std::lock_guard lock(queueMutex());
  auto& queue = queueHolder();
  if (!queue) queue = std::make_shared<platform::dispatch::SerialQueue>(kFrameworkBundleIdentifier);
  return queue;
}

void LogTracer::setQueue(std::shared_ptr<platform::dispatch::SerialQueue> queue) {
  std::lock_guard lock(queueMutex());
  // Passing null makes the next serialQueue() call create a fresh default queue.
  queueHolder() = std::move(queue);
}

void LogTracer::writeLog(const LogTracer& record) const {
  // The record is copied into the job, and its time stamp is taken when the job runs, not when
  // writeLog is called; the argument is written, not this object.
  serialQueue()->async([record] {
    const auto timeStamp = stringFromDate(platform::Clock::now(), kRecordTimePattern);
    CommonParameters::sharedInstance().setFileName(std::string(requestLog));
    CorvinaLogManager::shared().dumpData(requestLog, record.recordText(timeStamp.value_or("")));
  });
}

void LogTracer::trace(const std::optional<std::string>& withUser, const std::string& withCompany,
                      const std::string& withserviceCenter, const std::string& serviceURL) {
  // A missing or empty user writes nothing and leaves serviceCenterUrl unchanged.
  if (!withUser || withUser->empty()) return;
  const auto globals = frameworkGlobals();
  std::string header =
      "\n" + stars(29) + " " + globals.LOG_TXT_FILE_PREFIX + " Diagnostics Details " + stars(30);
  header += "\nUSER : " + *withUser;
  header += globals.MOBILE_VIEW ? "\nTRANSACTION MODE: MOBILE" : "\nTRANSACTION MODE: WEB";
  header += "\nCOMPANY : " + orNA(withCompany);
  header += "\nSERVICE CENTER : " + orNA(withserviceCenter);
  header += "\nSERVICE URL : " + orNA(serviceURL);
  // Remembered on this object only, for getAppInfo; an empty URL keeps the earlier one.
  if (!serviceURL.empty()) serviceCenterUrl = serviceURL;
  header += "\nAPP VERSION : " + appVersion();
  header += "\nDEVICE INFO: " + getDeviceName() + " - " + Hardware::systemName() + " " +
            Hardware::systemVersion();
  header += "\nDEVICE RESOLUTION: " + mainScreenResolutionText();
  CommonParameters::sharedInstance().setFileName(std::string(requestLog));
  CorvinaLogManager::shared().dumpData(requestLog, header);
}

std::optional<std::string> LogTracer::stringFromDate(
    std::optional<std::chrono::system_clock::time_point> from,
    const std::optional<std::string>& outputFormat) {
  // Without a format the formatter's own default pattern is used.
  if (!from) return std::nullopt;
  platform::text::DateFormatter formatter;
  if (outputFormat) formatter.setDateFormat(*outputFormat);
  return formatter.string(*from);
}

std::string LogTracer::getDeviceName() const { return mapToDevice(); }

std::string LogTracer::mapToDevice() const {
  return std::string(DeviceType::current().displayName());
}

std::optional<std::filesystem::path> LogTracer::applicationDocumentsDirectory(
    const std::optional<std::string>& component) const {
  const std::filesystem::path relative(component.value_or(""));
  if (!LogAppender::staysInside(relative)) return std::nullopt;
  auto folder = (platform::AppHome::shared().documents() / relative).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "Log Trace/" names the folder
  return folder;
}

std::string LogTracer::getAppInfo() const {
  std::string info = "\n" + stars(20) + " " + frameworkGlobals().LOG_TXT_FILE_PREFIX +
                     " Diagnostics Details " + stars(20);
  info += "\nUSER : NA\nCOMPANY : NA\nSERVICE CENTER : NA";
  info += "\nSERVICE URL : " + orNA(serviceCenterUrl);
  info += "\nAPP VERSION : " + appVersion();
  info += "\nDEVICE INFO: " + getDeviceName() + " - " + Hardware::systemName() + " " +
          Hardware::systemVersion();
  info += "\nDEVICE RESOLUTION: " + mainScreenResolutionText() + "\n\n";
  return info;
}

void LogTracer::writeToAppLogFile(const std::optional<std::string>& text,
                                  const std::optional<std::string>& fileName,
                                  const std::optional<std::string>& pathComponent) {
  // Missing or empty text does nothing, before any folder is created.
  if (!text || text->empty()) return;
  const auto folder = applicationDocumentsDirectory(pathComponent);
  if (!folder) return;
  std::error_code error;
  // A failure to create the folder is printed but not returned, and the steps below still run.
  if (!std::filesystem::exists(*folder, error)) {
    std::filesystem::create_directories(*folder, error);
    if (error) platform::console::print("Error while creating folder:  " + error.message());
  }
  // Checked after the folder step, so a rejected name can still leave the folder created.
  if (!fileName || !LogAppender::isPlainFileName(*fileName)) return;
  const auto file = *folder / *fileName;
  // The size test and the append run under one lock, so the header is decided for the state the
  // append sees.
  const auto lock = LogAppender::lock();
  // A file left empty by a failed first append still needs its header.
  const bool isNew = !std::filesystem::exists(file, error) ||
                     std::filesystem::file_size(file, error) == 0 || error;
  // Said once when appends start failing (a full disk fails every one), again after a success.
  static bool failing = false;  // guarded by the append lock
  // A new or empty file gets getAppInfo() followed by the text; a non-empty one gets the text
  // alone.
  const auto failure = LogAppender::append(file, isNew ? getAppInfo() + *text : *text);
  // Appends that fail, fail, succeed, fail print the message on the first and fourth only.
  if (failure && !failing) Utility::textPrint("Trace log not written: " + *failure);
  failing = failure.has_value();
}

double LogTracer::getTimeInterval(bool isCurrentTime) const {
  const auto now = stringFromDate(platform::Clock::now(), kRecordTimePattern).value_or("");
  platform::text::DateFormatter dayFormatter;
  dayFormatter.setDateFormat("yyyy-MM-dd");
  // The first ten characters are the yyyy-MM-dd day; parsing them back gives that day's midnight,
  // or 0 when the parse fails.
  const auto midnight = dayFormatter.date(now.substr(0, 10));
  const double todayStart =
      midnight ? std::chrono::duration<double>(midnight->time_since_epoch()).count() : 0.0;
  if (isCurrentTime) return todayStart;

  auto& defaults = platform::UserDefaults::standard();
  const auto stored = defaults.object(std::string(periodStartKey));
  // A stored non-number is replaced by today's midnight, and the value is written back on every
  // call, so the first read starts the period.
  const double start = stored && stored->is_number() ? stored->get<double>() : todayStart;
  defaults.setDouble(std::string(periodStartKey), start);
  defaults.synchronize();
  return start;
}

bool LogTracer::shouldRemoveLogFile(int64_t days) const {
  // Compares whole seconds: with days 7 the limit is 604800, and a period started 864000 seconds
  // before today's midnight is older, so the file goes.
  const int64_t limit = days * 86400;
  // Read first, so with no stored start this call records today, and with days zero or more the
  // answer is false.
  const double start = getTimeInterval(false);
  const double today = getTimeInterval(true);
  // A zero start, from a failed date parse, never counts as expired.
  if (start <= 0) return false;
  return limit < static_cast<int64_t>(today - start);
}

void LogTracer::removeLogFile(const std::string& fileName, bool removeLogsFolder) const {
  // The trailing slash is dropped by applicationDocumentsDirectory, giving Documents/Log Trace.
  const auto folder = applicationDocumentsDirectory(std::string(traceFolder) + "/");
  if (!folder) return;
  std::error_code ignored;
  if (removeLogsFolder) {
    // Errors are ignored in both branches, and a name that isPlainFileName rejects removes
    // nothing.
    std::filesystem::remove_all(*folder, ignored);
  } else if (LogAppender::isPlainFileName(fileName)) {
    std::filesystem::remove(*folder / fileName, ignored);
  }
}

void LogTracer::removeLogFileUserDefaultsData() const {
  auto& defaults = platform::UserDefaults::standard();
  // The next getTimeInterval(false) then records a new start.
  defaults.remove(std::string(periodStartKey));
  defaults.synchronize();
}

}  // namespace corvina
