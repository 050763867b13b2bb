/*
 * Checks each device probe against a fake host written below the fixture's temporary root, so
 * every figure can be traced from the text written. The CPU reading keeps the previous counters
 * between calls, so the order of calls inside a test matters; the fixture clears them for each
 * test. The last test reads the real machine and only checks that the figures are plausible.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "corvina/Utility/LogSupport/CPU.h"
#include "corvina/Utility/LogSupport/DiskStatus.h"
#include "corvina/Utility/LogSupport/Hardware.h"
#include "corvina/Utility/LogSupport/Memory.h"
#include "corvina/Utility/LogSupport/ProbeSources.h"
#include "corvina/Utility/LogSupport/System.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/corvina/ProbeFixture.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using namespace corvina;

// Figures in kB: 4194304 kB is 4 GiB, and Unevictable, KernelStack, PageTables and SUnreclaim add
// up to 10000 kB, the figure expected as wired.
const std::string kMeminfo =
    "MemTotal:        4194304 kB\n"
    "MemFree:         1048576 kB\n"
    "MemAvailable:    2000000 kB\n"
    "Active:          2097152 kB\n"
    "Inactive:         524288 kB\n"
    "Active(anon):     100000 kB\n"
    "Unevictable:        1000 kB\n"
    "KernelStack:        2000 kB\n"
    "PageTables:         3000 kB\n"
    "SUnreclaim:         4000 kB\n";

using ProbesTest = ProbeFixture;

TEST_F(ProbesTest, CpuSharesSinceThePreviousReading) {
  // user nice system idle iowait irq softirq steal
  host("proc/stat", "cpu  100 20 40 810 20 5 5 0 0 0\ncpu0 1 2 3 4 5 6 7 8\n");
  // The counters total 1000 ticks. System is expected to take system, irq and softirq (50, 5.0 %)
  // and idle to take idle and iowait (830, 83.0 %).
  const auto first = CPU::systemUsage();  // against zero counters: since the host started
  EXPECT_EQ(first.system, "5.0 %");
  EXPECT_EQ(first.user, "10.0 %");
  EXPECT_EQ(first.idle, "83.0 %");
  EXPECT_EQ(first.nice, "2.0 %");

  host("proc/stat", "cpu  150 20 90 1110 20 5 5 0 0 0\n");
  // Against the first reading the deltas are user 50, nice 0, system 50 and idle 300, 400 in all,
  // giving 12.5, 0.0, 12.5 and 75.0 %.
  const auto second = CPU::systemUsage();
  EXPECT_EQ(second.system, "12.5 %");
  EXPECT_EQ(second.user, "12.5 %");
  EXPECT_EQ(second.idle, "75.0 %");
  EXPECT_EQ(second.nice, "0.0 %");

  // Every share is N/A rather than a division by zero.
  const auto idle = CPU::systemUsage();  // no tick since
  EXPECT_EQ(idle.system, "N/A");
  EXPECT_EQ(idle.user, "N/A");
  EXPECT_EQ(idle.idle, "N/A");
  EXPECT_EQ(idle.nice, "N/A");

  host("proc/stat", "cpu  10 0 0 30 0 0 0 0\n");  // counters went back: a fresh interval
  // Measured from zero: 10 user ticks of 40 is 25.0 %.
  EXPECT_EQ(CPU::systemUsage().user, "25.0 %");
}

TEST_F(ProbesTest, CpuUnreadableGivesNotAvailable) {
  // No proc/stat at all, then one with no cpu line: both should give N/A. With no cpuinfo or
  // uptime, cores and application usage read 0.
  EXPECT_EQ(CPU::systemUsage().idle, "N/A");
  host("proc/stat", "intr 1 2 3\n");
  EXPECT_EQ(CPU::systemUsage().system, "N/A");
  EXPECT_EQ(CPU::logicalCores(), 0);
  EXPECT_EQ(CPU::applicationUsage(), 0.0);
}

TEST_F(ProbesTest, CoresFromCpuinfo) {
  std::string cpuinfo;
  // Four processors on one package with core ids 0, 1, 0, 1: four logical cores but only two
  // distinct core ids, so two physical.
  for (int i = 0; i < 4; ++i) {
    cpuinfo += "processor\t: " + std::to_string(i) +
               "\nphysical id\t: 0\ncore id\t\t: " + std::to_string(i % 2) + "\n\n";
  }
  host("proc/cpuinfo", cpuinfo);
  EXPECT_EQ(CPU::logicalCores(), 4);
  EXPECT_EQ(CPU::physicalCores(), 2);

  // Two processor blocks with neither physical id nor core id.
  host("proc/cpuinfo", "processor : 0\nBogoMIPS : 50\n\nprocessor : 1\n");
  EXPECT_EQ(CPU::physicalCores(), 2);  // no topology: each processor is a core
}

TEST_F(ProbesTest, ApplicationUsageSumsBusyThreads) {
  host("proc/uptime", "1000.00 7000.00\n");
  host("proc/self/task/100/stat", threadStat("tallow (main)", 'S', 250, 500));
  host("proc/self/task/101/stat", threadStat("worker) x", 'R', 30, 900));
  host("proc/self/task/102/stat", threadStat("idle", 'I', 400, 600));
  EXPECT_NEAR(CPU::applicationUsage(), 80.0, 1e-9);

  // A task directory without a stat file makes the whole reading 0.0, not a partial sum.
  std::filesystem::create_directories(root() / "proc/self/task/103");  // ended meanwhile
  EXPECT_EQ(CPU::applicationUsage(), 0.0);
}

TEST_F(ProbesTest, MemoryFromMeminfoAndStatm) {
  host("proc/meminfo", kMeminfo);
  // The second statm field, 65552 resident pages, times the page size is the used figure; total is
  // MemTotal in bytes.
  host("proc/self/statm", "100000 65552 500 20 0 3000 0\n");
  const auto app = Memory::applicationUsage();
  EXPECT_EQ(app.total, 4294967296.0);
  EXPECT_EQ(app.used, 65552 * pageSize());

  const auto system = Memory::systemUsage();
  EXPECT_EQ(system.free, 1048576 * 1024.0);
  EXPECT_EQ(system.active, 2097152 * 1024.0);
  EXPECT_EQ(system.inactive, 524288 * 1024.0);
  EXPECT_EQ(system.wired, 10000 * 1024.0);
  EXPECT_EQ(system.compressed, 0.0);
  EXPECT_EQ(system.total, 4294967296.0);

  // With no Zswap line compressed memory is 0; a 512 kB Zswap line gives 524288 bytes.
  host("proc/meminfo", kMeminfo + "Zswap:               512 kB\n");
  EXPECT_EQ(Memory::systemUsage().compressed, 512 * 1024.0);
}

TEST_F(ProbesTest, MemoryUnreadable) {
  host("proc/meminfo", kMeminfo);
  // meminfo is present but statm is not, so the application's used memory is 0.
  EXPECT_EQ(Memory::applicationUsage().used, 0.0);
  std::filesystem::remove(root() / "proc/meminfo");
  const auto system = Memory::systemUsage();
  // With meminfo gone every system figure is 0.
  EXPECT_EQ(system.free + system.active + system.inactive + system.wired + system.total, 0.0);
}

TEST_F(ProbesTest, DiskSpaceTexts) {
  EXPECT_EQ(DiskStatus::totalDiskSpaceInBytes(), 64LL << 30);
  // Used is total less free: 64 - 16 = 48 GiB, shown as GB.
  EXPECT_EQ(DiskStatus::usedDiskSpaceInBytes(), 48LL << 30);
  EXPECT_EQ(DiskStatus::totalDiskSpace(), "64 GB");
  EXPECT_EQ(DiskStatus::freeDiskSpace(), "16 GB");
  EXPECT_EQ(DiskStatus::usedDiskSpace(), "48 GB");
  // 1,550,000 bytes read as 1.6, which is a million bytes to the MB at one decimal.
  EXPECT_EQ(DiskStatus::MBFormatter(1'550'000), "1.6");

  // A query that finds nothing gives 0 bytes and the text Zero KB.
  ProbeSources::setFileSystemQueryForTesting(
      [](const std::filesystem::path&) { return std::optional<FileSystemSpace>(); });
  EXPECT_EQ(DiskStatus::totalDiskSpaceInBytes(), 0);
  EXPECT_EQ(DiskStatus::usedDiskSpace(), "Zero KB");
}

TEST_F(ProbesTest, PowerSupplies) {
  EXPECT_FALSE(Hardware::isPluggedIn());  // no supply reports anything
  // A battery counts as plugged in while charging or full; mains counts when online is 1.
  const struct {
    const char* type;
    const char* file;
    const char* value;
    bool pluggedIn;
  } cases[] = {{"Battery", "status", "Charging", true},
               {"Battery", "status", "Full", true},
               {"Battery", "status", "Discharging", false},
               {"Battery", "status", "Unknown", false},
               {"Mains", "online", "1", true},
               {"Mains", "online", "0", false}};
  for (const auto& c : cases) {
    // Each case starts with no supply directory, then writes one supply with a type and either a
    // status or an online file.
    std::filesystem::remove_all(root() / "sys/class/power_supply");
    host("sys/class/power_supply/X/type", std::string(c.type) + "\n");
    host(std::string("sys/class/power_supply/X/") + c.file, std::string(c.value) + "\n");
    EXPECT_EQ(Hardware::isPluggedIn(), c.pluggedIn) << c.type << " " << c.value;
  }
}

TEST_F(ProbesTest, BrightnessDebuggerUptimeAndPowerProfile) {
  // Without a backlight brightness is full; otherwise it is brightness over max_brightness, here
  // 456/1000.
  EXPECT_EQ(Hardware::screenBrightness(), 1.0);
  host("sys/class/backlight/intel_backlight/brightness", "456\n");
  host("sys/class/backlight/intel_backlight/max_brightness", "1000\n");
  EXPECT_DOUBLE_EQ(Hardware::screenBrightness(), 0.456);

  // A nonzero TracerPid means a tracer is attached.
  host("proc/self/status", "Name:\tx\nTracerPid:\t0\n");
  EXPECT_FALSE(Hardware::isDebuggerAttached());
  host("proc/self/status", "Name:\tx\nTracerPid:\t4242\n");
  EXPECT_TRUE(Hardware::isDebuggerAttached());

  host("proc/uptime", "1000.50 10.0\n");
  // Uptime is the boot time: the clock's now, march5(), less 1000.5 s.
  EXPECT_EQ(Hardware::uptime(), march5() - std::chrono::milliseconds(1000500));

  EXPECT_FALSE(System::isLowPowerModeEnabled());
  // The ACPI platform profile low-power counts as low power mode.
  host("sys/firmware/acpi/platform_profile", "low-power\n");
  EXPECT_TRUE(System::isLowPowerModeEnabled());
  EXPECT_FALSE(Hardware::isJailbroken());
  EXPECT_TRUE(Hardware::isMultitaskingSupported());
}

TEST_F(ProbesTest, ScreenSizeInPointsFollowsTheMainScreen) {
  using platform::ui::DeviceProfile;
  const struct {
    DeviceProfile profile;
    double width;
    double height;
  } cases[] = {{DeviceProfile::phone(), 375, 667},
               {iPhone13Profile(), 390, 844},
               {DeviceProfile::pad(), 768, 1024}};
  for (const auto& c : cases) {
    DeviceProfile::setCurrent(c.profile);
    EXPECT_EQ(Hardware::screenWidth(), c.width);
    EXPECT_EQ(Hardware::screenHeight(), c.height);
  }
  // DeviceProfile is shared by the whole process, so it is reset after the cases.
  DeviceProfile::resetForTesting();
}

TEST_F(ProbesTest, ShortModelNames) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {{"iPhone4,2", "iPhone4S"}, {"iPad1,1", "iPad1"},         {"iPad4,5", "iPadMini2"},
               {"iPad6,8", "iPadPro"},    {"iPod7,1", "iPodTouch6Gen"}, {"x86_64", "Simulator"},
               {"iPhone10,1", "Unknown"}, {"arm64", "Unknown"},         {"", "Unknown"}};
  // Codes outside the table, the empty one included, give Unknown; x86_64 names the simulator.
  for (const auto& c : cases) EXPECT_EQ(Hardware::deviceVersion(c.code), c.name) << c.code;
}

TEST_F(ProbesTest, TheDeviceIsNamedAfterTheHostUntilACallerNamesIt) {
  // Zeroed, and passed as one byte short of its size, so the name stays terminated.
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  // The device name is shared state, so the original is kept and set back at the end.
  const std::string before = Hardware::deviceName();
  const std::string model = Hardware::deviceModel();
  EXPECT_EQ(before, host);
  Hardware::setDeviceName("field tablet");
  EXPECT_EQ(Hardware::deviceName(), "field tablet");
  EXPECT_EQ(Hardware::deviceModel(), model);
  Hardware::setDeviceName(before);
}

// The probes on the machine running the tests: plausible figures and no crash.
TEST(RealHostProbesTest, FiguresArePlausible) {
  // Only a temp home is set up and no fake root, so the probes read the real machine.
  const TempHome home;
  EXPECT_GE(CPU::logicalCores(), 1);
  EXPECT_GE(CPU::physicalCores(), 1);
  EXPECT_LE(CPU::physicalCores(), CPU::logicalCores());
  const auto usage = CPU::systemUsage();
  for (const auto& share : {usage.system, usage.user, usage.idle, usage.nice}) {
    // A share may be N/A when no tick passed since the previous reading.
    EXPECT_TRUE(share == "N/A" || share.ends_with(" %")) << share;
  }
  EXPECT_GE(CPU::applicationUsage(), 0.0);

  const auto app = Memory::applicationUsage();
  EXPECT_GT(app.used, 0.0);
  EXPECT_GT(app.total, app.used);
  const auto system = Memory::systemUsage();
  EXPECT_GT(system.free, 0.0);
  EXPECT_LE(system.free, system.total);

  EXPECT_GT(DiskStatus::totalDiskSpaceInBytes(), 0);
  EXPECT_GE(DiskStatus::usedDiskSpaceInBytes(), 0);
  EXPECT_LT(Hardware::uptime(), platform::Clock::now());
  const double brightness = Hardware::screenBrightness();
  EXPECT_TRUE(brightness >= 0.0 && brightness <= 1.0);
  EXPECT_FALSE(Hardware::systemName().empty());
  EXPECT_FALSE(Hardware::deviceVersionCode().empty());
}

}  // namespace
}  // namespace tests
