/*
 * Checks the system-diagnosis entry the log manager writes. The fixture feeds fixed proc and sys
 * files through host(), so each figure in the entry can be traced back to them. A third test runs
 * on the real machine and checks only the entry's shape. Entries are pretty-printed JSON objects
 * with sorted keys and escaped slashes.
 */
#include <gtest/gtest.h>

#include "corvina/LogUtility/LogManager.h"
#include "platform/json/Json.h"
#include "tests/corvina/ProbeFixture.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using corvina::CorvinaLogManager;

class SystemDiagnosisTest : public ProbeFixture {
 protected:
  SystemDiagnosisTest() {
    // The tick counts sum to 1000. System, irq and softirq add up to 50, matching the expected 5.0
    // %.
    host("proc/stat", "cpu  100 20 40 810 20 5 5 0 0 0\n");
    std::string cpuinfo;
    // Four logical processors with core ids alternating 0 and 1 under one physical id give 4
    // logical and 2 physical cores.
    for (int i = 0; i < 4; ++i) {
      cpuinfo += "processor\t: " + std::to_string(i) +
                 "\nphysical id\t: 0\ncore id\t\t: " + std::to_string(i % 2) + "\n\n";
    }
    host("proc/cpuinfo", cpuinfo);
    // An uptime of 1000 seconds puts Device_Uptime 1000 seconds before the entry's own time.
    host("proc/uptime", "1000.00 7000.00\n");
    host("proc/self/task/100/stat", threadStat("tallowmere", 'S', 123.4, 0));
    // 1572864 kB active is 1.5 GB, 524288 kB inactive is 0.5 GB, and 4194304 kB total is the 4.0
    // GB available.
    host("proc/meminfo",
         "MemTotal:        4194304 kB\nMemFree:         1048576 kB\n"
         "Active:          1572864 kB\nInactive:         524288 kB\n");
    // 268,500,000 bytes of resident memory, to the page.
    host("proc/self/statm",
         "100000 " + std::to_string(static_cast<long long>(268500000 / pageSize())) + " 0\n");
    // A TracerPid of 0 means no debugger attached.
    host("proc/self/status", "TracerPid:\t0\n");
    // 456 out of 1000 gives the brightness 0.46.
    host("sys/class/backlight/b/brightness", "456\n");
    host("sys/class/backlight/b/max_brightness", "1000\n");
    // An online mains supply reads as plugged in.
    host("sys/class/power_supply/AC/type", "Mains\n");
    host("sys/class/power_supply/AC/online", "1\n");
  }
};

TEST_F(SystemDiagnosisTest, SnapshotFromTheProbes) {
  CorvinaLogManager::shared().logSystemDiagnosis("Search", "Memory warning / low", "N/A",
                                                 "didReceiveMemoryWarning()");
  // The key made of 61 stars holds the entry's timestamp.
  const std::string stars(61, '*');
  EXPECT_EQ(readFile(logs() / "SystemLog_5-Mar-2024.txt"),
            "{\n"
            "  \"" +
                stars +
                "\" : \"2024-Mar-05 14:03:27 +0000\",\n"
                "  \"Active_Device_Memory\" : \"1.5 GB\",\n"
                "  \"Application_Memory_Available\" : \"4.0 GB\",\n"
                "  \"Application_Memory_Usage\" : \"0.25 GB\",\n"
                "  \"CPU_idle\" : \"N\\/A\",\n"
                "  \"CPU_logicalCores\" : \"4\",\n"
                "  \"CPU_physicalCores\" : \"2\",\n"
                "  \"CPU_system_usage\" : \"5.0 %\",\n"
                "  \"CPU_usage_thread\" : \"12.34\",\n"
                "  \"Description\" : \"Memory warning \\/ low\",\n"
                "  \"Device_Uptime\" : \"2024-03-05 13:46:47 +0000\",\n"
                "  \"Device_isDebuggerAttached\" : \"false\",\n"
                "  \"Device_isJailbroken\" : \"false\",\n"
                "  \"Device_isLowPowerModeEnabled\" : \"false\",\n"
                "  \"Device_isMultitaskingSupported\" : \"true\",\n"
                "  \"Device_isPluggedIn\" : \"true\",\n"
                "  \"Device_screenBrightness\" : \"0.46\",\n"
                "  \"Free_Device_Memory\" : \"16 GB\",\n"
                "  \"Function\" : \"didReceiveMemoryWarning()\",\n"
                "  \"Inactive_Device_Memory\" : \"0.5 GB\",\n"
                "  \"Line_No\" : \"N\\/A\",\n"
                "  \"Screen\" : \"Search\",\n"
                "  \"Total_Device_Memory\" : \"64 GB\",\n"
                "  \"Used_Device_Memory\" : \"48 GB\"\n"
                "}");
}

TEST_F(SystemDiagnosisTest, NextSnapshotCountsFromThePreviousSecondReading) {
  auto& manager = CorvinaLogManager::shared();
  manager.logSystemDiagnosis("", "", "", "");
  // The second reading adds 400 ticks, 50 of them system (90 − 40), so the expected figure is 50 /
  // 400 = 12.5 %.
  host("proc/stat", "cpu  150 20 90 1110 20 5 5 0 0 0\n");
  manager.logSystemDiagnosis("", "", "", "");
  const std::string log = readFile(logs() / "SystemLog_5-Mar-2024.txt");
  // Entries are appended back to back, so one object's closing brace meets the next one's opening
  // brace.
  EXPECT_NE(log.find("}{\n"), std::string::npos);
  EXPECT_NE(log.rfind("\"CPU_system_usage\" : \"12.5 %\""), std::string::npos);
  EXPECT_NE(log.rfind("\"Screen\" : \"\",\n"), std::string::npos);
}

// On the machine running the tests: one entry with the 24 keys, whatever the figures.
TEST(RealHostSystemDiagnosisTest, EntryHasEveryKey) {
  const TempHome home;
  CorvinaLogManager::shared().logSystemDiagnosis("S", "D", "1", "F");
  const auto entry =
      platform::json::parse(readFile(CorvinaLogManager::shared().logFilePath("SystemLog")));
  ASSERT_TRUE(entry);
  // 24 keys are expected whatever the figures on this machine.
  EXPECT_EQ(entry->size(), 24u);
  EXPECT_TRUE(platform::json::string(*entry, "Total_Device_Memory").ends_with("B"));
}

}  // namespace
}  // namespace tests
