#pragma once

#include <filesystem>
#include <string>

#include "tests/corvina/LogFixture.h"

namespace tests {

// A fake host below a temp root that the device probes read instead of / (with the disk
// query answering a fixed size); set back to the real host at the end.
class ProbeFixture : public LogFixture {
 protected:
  ProbeFixture();
  ~ProbeFixture() override;

  // Writes a file below the fake root.
  void host(const std::string& relative, const std::string& text);
  // A /proc/<pid>/task/<tid>/stat line with these times in seconds.
  static std::string threadStat(const std::string& name, char state, double busySeconds,
                                double startedAtSeconds);
  static double ticksPerSecond();
  static double pageSize();

  std::filesystem::path root() const { return home_.path() / "host"; }
};

}  // namespace tests
