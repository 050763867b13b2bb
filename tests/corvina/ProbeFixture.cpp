/*
 * Points the device probes at a temporary root and a fixed disk answer for each test and restores
 * them afterwards. Builds the per-thread stat lines the CPU tests feed them.
 */
#include "tests/corvina/ProbeFixture.h"

#include <unistd.h>

#include <cmath>

#include "corvina/Utility/LogSupport/CPU.h"
#include "corvina/Utility/LogSupport/ProbeSources.h"

namespace tests {

ProbeFixture::ProbeFixture() {
  corvina::ProbeSources::setRootForTesting(root());
  corvina::ProbeSources::setFileSystemQueryForTesting([](const std::filesystem::path&) {
    // 64 GiB in all with 16 GiB free, so the used space is 48 GiB.
    return corvina::FileSystemSpace{.total = 64LL << 30, .free = 16LL << 30};
  });
  // Clears the CPU reading kept between calls, so a test's first systemUsage measures from zero
  // counters.
  corvina::CPU::resetLoadPreviousForTesting();
}

ProbeFixture::~ProbeFixture() {
  corvina::ProbeSources::setRootForTesting(std::nullopt);
  corvina::ProbeSources::setFileSystemQueryForTesting({});
  corvina::CPU::resetLoadPreviousForTesting();
}

void ProbeFixture::host(const std::string& relative, const std::string& text) {
  writeFile(root() / relative, text);
}

double ProbeFixture::ticksPerSecond() { return static_cast<double>(::sysconf(_SC_CLK_TCK)); }

double ProbeFixture::pageSize() { return static_cast<double>(::sysconf(_SC_PAGESIZE)); }

// The name goes between the parentheses as given, so a name holding a closing parenthesis can be
// tested. Half the busy time goes to utime and half to stime: at 100 ticks a second, 250 busy
// seconds give 12500 and 12500.
std::string ProbeFixture::threadStat(const std::string& name, char state, double busySeconds,
                                     double startedAtSeconds) {
  // Seconds become clock ticks at the host's rate, rounded to the nearest tick.
  const auto ticks = [](double seconds) {
    return std::to_string(std::llround(seconds * ticksPerSecond()));
  };
  // pid (comm) state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
  // cutime cstime priority nice threads itrealvalue starttime vsize ...
  return "77 (" + name + ") " + state + " 1 77 77 0 -1 4194560 10 0 0 0 " + ticks(busySeconds / 2) +
         " " + ticks(busySeconds / 2) + " 0 0 20 0 3 0 " + ticks(startedAtSeconds) +
         " 1000000 200 18446744073709551615\n";
}

}  // namespace tests
