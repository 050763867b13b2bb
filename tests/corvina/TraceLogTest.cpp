/*
 * Checks trace logging: records traced into the request log, the user header written at sign-in,
 * app-log files under documents, and the retention period kept in user defaults that decides when
 * period files are removed. Writes go through LogTracer's serial queue, so each read first syncs
 * on that queue. The fixture pins the device model and profile so the device lines in headers are
 * fixed. The millisecond date helpers are checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/DateExtensions.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/LogTracer.h"
#include "corvina/LogUtility/LogTracerManager.h"
#include "corvina/Utility/LogSupport/Hardware.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace tests {
namespace {

using namespace corvina;

const std::string kTitleStars(20, '*');

// Builds the banner above each record, using the fixed timestamp the records carry here.
std::string title(const std::string& kind) {
  return "\n\n" + kTitleStars + " " + kind + " : 2024-03-05T14:03:27 " + kTitleStars + "\n\n";
}

class TraceLogTest : public LogFixture {
 protected:
  // Pins the model identifier and device profile so DEVICE INFO and DEVICE RESOLUTION are
  // predictable; the destructor undoes both.
  TraceLogTest() {
    ::setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone14,5", 1);
    platform::ui::DeviceProfile::setCurrent(iPhone13Profile());
  }
  ~TraceLogTest() override {
    ::unsetenv("SIMULATOR_MODEL_IDENTIFIER");
    platform::ui::DeviceProfile::resetForTesting();
  }

  static std::string requestLog() {
    // An empty sync waits until every queued write has landed.
    LogTracer::serialQueue()->sync([] {});
    return readFile(CorvinaLogManager::shared().logFilePath("RequestLog"));
  }

  // Runs traceInfo and waits until its record is written; answers the callback's flag.
  static bool trace(LOG_TRACE_TYPE type, SEVERITY_TYPE severity, TraceError error,
                    ERROR_MESSAGE text, std::string cause, std::string content) {
    // The promise carries the callback's flag out. requestLog then waits for the record itself to
    // be written.
    std::promise<bool> reported;
    LogTracerManager::traceInfo(type, "GetUnitAPIProcedure", "getDataRequest()", severity, 42,
                                std::move(error), std::move(content), "TALMR|QLMR", text,
                                std::move(cause), std::any(7),
                                [&](bool isException) { reported.set_value(isException); });
    const bool isException = reported.get_future().get();
    requestLog();
    return isException;
  }

  static std::string deviceInfo() {
    return "iPhone 13 - " + Hardware::systemName() + " " + Hardware::systemVersion();
  }
};

TEST_F(TraceLogTest, ServerCallRecord) {
  EXPECT_FALSE(trace(LOG_TRACE_TYPE::API, SEVERITY_TYPE::LOW, std::string(), ERROR_MESSAGE::INFO,
                     "API Called: GetUnit", "UnitNo: 7\nCompany: 01"));
  // A non-empty error string adds an "API ERROR" line, an empty one leaves it out, and the
  // EXCEPTION type prints as "Exception".
  EXPECT_FALSE(trace(LOG_TRACE_TYPE::EXCEPTION, SEVERITY_TYPE::MEDIUM, std::string("Bad unit"),
                     ERROR_MESSAGE::ERROR, "API Failed: GetUnit", "Status Code: 400"));

  EXPECT_EQ(requestLog(), title("INFO") +
                              "TYPE : API\n"
                              "SEVERITY : LOW\n"
                              "CLASS NAME : GetUnitAPIProcedure\n"
                              "METHOD NAME : getDataRequest()\n"
                              "LINE NO. : 42\n"
                              "CAUSE : API Called: GetUnit\n"
                              "PARAMETER/EXCEPTION : UnitNo: 7\nCompany: 01" +
                              title("ERROR") +
                              "TYPE : Exception\n"
                              "SEVERITY : MEDIUM\n"
                              "CLASS NAME : GetUnitAPIProcedure\n"
                              "METHOD NAME : getDataRequest()\n"
                              "LINE NO. : 42\n"
                              "CAUSE : API Failed: GetUnit\n"
                              "API ERROR : Bad unit\n"
                              "PARAMETER/EXCEPTION : Status Code: 400");
  // After tracing, both the common parameters and the framework globals name the request log.
  EXPECT_EQ(CommonParameters::sharedInstance().fileName(), "RequestLog");
  EXPECT_EQ(frameworkGlobals().LOG_FILE_NAME, "RequestLog");
}

TEST_F(TraceLogTest, ExceptionRecordShowsTheReasonAsCauseAndTheStack) {
  // A TraceException without a reason leaves CAUSE empty and writes the stack as a quoted list,
  // escaping quotes and backslashes. An error_code puts its message in CAUSE. The cause text
  // passed in is replaced either way, and both calls report an exception.
  EXPECT_TRUE(trace(LOG_TRACE_TYPE::UI, SEVERITY_TYPE::HIGH,
                    TraceException{std::nullopt, {"a", "frame \"b\"\\"}}, ERROR_MESSAGE::ERROR,
                    "not shown", ""));
  EXPECT_TRUE(trace(LOG_TRACE_TYPE::UI, SEVERITY_TYPE::CRITICAL,
                    std::make_error_code(std::errc::timed_out), ERROR_MESSAGE::ERROR, "not shown",
                    ""));

  const std::string common =
      "CLASS NAME : GetUnitAPIProcedure\n"
      "METHOD NAME : getDataRequest()\n"
      "LINE NO. : 42\n";
  EXPECT_EQ(requestLog(), title("ERROR") + "TYPE : UI\nSEVERITY : HIGH\n" + common +
                              "CAUSE : \n"
                              "STACK TRACE : [\"a\", \"frame \\\"b\\\"\\\\\"]" +
                              title("ERROR") + "TYPE : UI\nSEVERITY : CRITICAL\n" + common +
                              "CAUSE : " + std::make_error_code(std::errc::timed_out).message());
}

TEST_F(TraceLogTest, RecordLeavesOutEmptyOptionalLines) {
  // An empty severity drops the SEVERITY line, and an empty error and content drop their lines.
  // Class, method, line number and cause are always printed, even when empty.
  auto record = LogTracer::forAPI("INFO", "", "", "", -1, "", "", "API", "");
  EXPECT_EQ(record.recordText("T"),
            "\n\n" + kTitleStars + " INFO : T " + kTitleStars +
                "\n\nTYPE : API\nCLASS NAME : \nMETHOD NAME : \nLINE NO. : -1\nCAUSE : ");
}

TEST_F(TraceLogTest, RecordsLandInTheOrderQueued) {
  // Fifty writes made one after another must appear in that same order.
  const LogTracer writer;
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    const auto record = LogTracer::forAPI("INFO", "", "", "", i, "", "", "API", "");
    writer.writeLog(record);
    expected += record.recordText("2024-03-05T14:03:27");
  }
  EXPECT_EQ(requestLog(), expected);
}

TEST_F(TraceLogTest, SignInHeaderThenRecord) {
  auto& parameters = CommonParameters::sharedInstance();
  parameters.setMobileView(true);
  parameters.setModuleCode("TALMR|QLMR");
  parameters.setLogTxtFilePrefix("Tallowmere+");
  // Sign-in writes the header ahead of the first record. The prefix is framed by 29 and 30 stars,
  // and an empty company prints as NA.
  LogTracerManager::traceUser("ann", "", "SC1", "https://h/api");
  trace(LOG_TRACE_TYPE::API, SEVERITY_TYPE::LOW, std::monostate(), ERROR_MESSAGE::INFO, "c", "");

  const std::string header =
      "\n" + std::string(29, '*') + " Tallowmere+ Diagnostics Details " + std::string(30, '*') +
      "\nUSER : ann"
      "\nTRANSACTION MODE: MOBILE"
      "\nCOMPANY : NA"
      "\nSERVICE CENTER : SC1"
      "\nSERVICE URL : https://h/api"
      "\nAPP VERSION : " +
      platform::Bundle::main().shortVersion() + "\nDEVICE INFO: " + deviceInfo() +
      "\nDEVICE RESOLUTION: 1170x2532(pixels) 390x844(logical)";
  const std::string log = requestLog();
  EXPECT_EQ(log.substr(0, header.size()), header);
  EXPECT_EQ(log.substr(header.size(), title("INFO").size()), title("INFO"));
}

TEST_F(TraceLogTest, AnAppLogLeftEmptyGetsItsHeaderAndAFailedAppendIsSaid) {
  LogTracer writer;
  const auto folder = platform::AppHome::shared().documents() / "AppLogs";
  // A file that exists but is empty is treated as new, so it gets the header before the text.
  std::filesystem::create_directories(folder);
  // What a first append that failed and was taken back leaves behind.
  std::ofstream(folder / "left-empty.txt").close();
  writer.writeToAppLogFile("first line", "left-empty.txt", "AppLogs");
  EXPECT_EQ(readFile(folder / "left-empty.txt"), writer.getAppInfo() + "first line");

  // A folder where the file should be makes the append fail, and the failure is printed to the
  // console.
  std::filesystem::create_directories(folder / "not-a-file.txt");
  const ConsoleCapture console;
  writer.writeToAppLogFile("lost line", "not-a-file.txt", "AppLogs");
  const auto lines = console.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Trace log not written") != std::string::npos;
  })) << "the failure is said";
}

TEST_F(TraceLogTest, HeaderWithoutUserWritesNothing) {
  CommonParameters::sharedInstance().setMobileView(false);
  // A missing or empty user writes nothing, so no log folder appears and the default file name
  // stays.
  LogTracerManager::traceUser(std::nullopt, "C", "S", "U");
  LogTracerManager::traceUser("", "C", "S", "U");
  EXPECT_FALSE(std::filesystem::exists(logs()));
  EXPECT_EQ(CommonParameters::sharedInstance().fileName(), "Tallowmere_Log_iOS.txt");

  // A user of blanks still counts. Web mode prints WEB, empty values print NA, and the default
  // title applies when no prefix was set.
  LogTracerManager::traceUser("  ", "C", "", "");
  const std::string log = requestLog();
  EXPECT_NE(log.find(" Orlendale Diagnostics Details "), std::string::npos);
  EXPECT_NE(log.find("\nUSER :   \nTRANSACTION MODE: WEB\nCOMPANY : C\nSERVICE CENTER : NA\n"
                     "SERVICE URL : NA\n"),
            std::string::npos);
}

class TracePeriodTest : public TraceLogTest {
 protected:
  // 2024-03-05 00:00:00 UTC, the start of the fixture's day.
  static constexpr double kToday = 1709596800;

  // The period start lives in user defaults under LogFileTimeInterval, as seconds.
  void storeStart(double start) {
    platform::UserDefaults::standard().setDouble("LogFileTimeInterval", start);
  }
  std::filesystem::path traceFolder() const { return documents() / "Log Trace"; }
  LogTracer tracer;
};

TEST_F(TracePeriodTest, FirstQuestionRecordsTodayAsTheStart) {
  // getTimeInterval(true) gives the start of today without storing it; shouldRemoveLogFile then
  // stores that start because none was present, and answers false.
  EXPECT_EQ(tracer.getTimeInterval(true), kToday);
  EXPECT_FALSE(platform::UserDefaults::standard().contains("LogFileTimeInterval"));
  EXPECT_FALSE(tracer.shouldRemoveLogFile(0));
  EXPECT_EQ(platform::UserDefaults::standard().doubleValue("LogFileTimeInterval"), kToday);
}

TEST_F(TracePeriodTest, PeriodAgeAgainstDays) {
  const struct {
    double daysAgo;
    int64_t days;
    bool old;
  } cases[] = {{7, 7, false}, {8, 7, true}, {1, 0, true}, {0, 0, false}, {0, -1, true}};
  for (const auto& c : cases) {
    storeStart(kToday - c.daysAgo * 86400);
    EXPECT_EQ(tracer.shouldRemoveLogFile(c.days), c.old) << c.daysAgo << " days ago, " << c.days;
  }
}

TEST_F(TracePeriodTest, ClearRemovesThePeriodFileAndForgetsTheStart) {
  CommonParameters::sharedInstance().setLogTxtFilePrefix("Tallowmere+");
  storeStart(kToday - 8 * 86400);
  // The file name carries the start in seconds: kToday − 8 × 86400 = 1708905600.
  const auto periodFile = traceFolder() / "Tallowmere+_Log_iOS_1708905600.txt";
  writeFile(periodFile, "x");
  writeFile(traceFolder() / "other.txt", "x");

  // Clearing removes only that period's file, makes it the current file name and forgets the
  // stored start. Passing true instead removes the whole folder.
  LogTracerManager::clearLogsAfterNDays(7, false);

  EXPECT_FALSE(std::filesystem::exists(periodFile));
  EXPECT_TRUE(std::filesystem::exists(traceFolder() / "other.txt"));
  EXPECT_EQ(CommonParameters::sharedInstance().fileName(), periodFile.filename().string());
  EXPECT_FALSE(platform::UserDefaults::standard().contains("LogFileTimeInterval"));

  storeStart(kToday - 8 * 86400);
  LogTracerManager::clearLogsAfterNDays(7, true);
  EXPECT_FALSE(std::filesystem::exists(traceFolder()));
}

TEST_F(TracePeriodTest, ClearWithinThePeriodChangesNothing) {
  // Seven days against a limit of 7 is still within the period, so neither the folder nor the
  // start changes.
  storeStart(kToday - 7 * 86400);
  writeFile(traceFolder() / "Orlendale_Log_iOS_1708992000.txt", "x");
  LogTracerManager::clearLogsAfterNDays(7, true);
  EXPECT_TRUE(std::filesystem::exists(traceFolder()));
  EXPECT_EQ(platform::UserDefaults::standard().doubleValue("LogFileTimeInterval"),
            kToday - 7 * 86400);
}

TEST_F(TracePeriodTest, PeriodFileStartsWithTheAppInfoHeader) {
  // Empty text writes nothing and creates no folder; a missing file name creates the folder but no
  // file.
  tracer.writeToAppLogFile("", "p.txt", "Log Trace/");
  EXPECT_FALSE(std::filesystem::exists(traceFolder()));
  tracer.writeToAppLogFile("one", std::nullopt, "Log Trace/");
  EXPECT_TRUE(std::filesystem::is_empty(traceFolder()));

  tracer.writeToAppLogFile("one", "p.txt", "Log Trace/");
  tracer.writeToAppLogFile("two", "p.txt", "Log Trace/");
  // The period-file header has no transaction line, prints NA for every unset value and ends with
  // a blank line, and appended texts follow with no separator.
  const std::string header = "\n" + kTitleStars + " Orlendale Diagnostics Details " + kTitleStars +
                             "\nUSER : NA\nCOMPANY : NA\nSERVICE CENTER : NA\nSERVICE URL : NA"
                             "\nAPP VERSION : " +
                             platform::Bundle::main().shortVersion() +
                             "\nDEVICE INFO: " + deviceInfo() +
                             "\nDEVICE RESOLUTION: 1170x2532(pixels) 390x844(logical)\n\n";
  EXPECT_EQ(readFile(traceFolder() / "p.txt"), header + "onetwo");
}

TEST_F(TracePeriodTest, PeriodFilesStayUnderDocuments) {
  // Folders that would leave documents are refused, and so is a file name that climbs out of the
  // folder.
  EXPECT_FALSE(tracer.applicationDocumentsDirectory("../elsewhere"));
  EXPECT_FALSE(tracer.applicationDocumentsDirectory("/tmp"));
  EXPECT_EQ(tracer.applicationDocumentsDirectory("Log Trace/"), traceFolder());
  tracer.writeToAppLogFile("x", "../p.txt", "Log Trace/");
  EXPECT_FALSE(std::filesystem::exists(documents() / "p.txt"));
}

TEST(DateExtensionsTest, MillisecondsRoundTrip) {
  // 250 ms survives the trip to a time point and back unchanged.
  const auto quarter = dateFromMilliseconds(250);
  EXPECT_EQ(quarter.time_since_epoch(), std::chrono::milliseconds(250));
  EXPECT_EQ(millisecondsSince1970(quarter), 250);
  EXPECT_EQ(millisecondsSince1970(
                std::chrono::system_clock::time_point(std::chrono::microseconds(-1500))),
            -2);  // halves away from zero
}

}  // namespace
}  // namespace tests
