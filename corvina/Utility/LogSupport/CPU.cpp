#include "corvina/Utility/LogSupport/CPU.h"

#include <unistd.h>

#include <mutex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "corvina/Utility/LogSupport/ProbeSources.h"
#include "platform/text/NumberText.h"

namespace corvina {
namespace {

std::mutex& loadMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

CPU::LoadSample& loadPrevious() {
  static CPU::LoadSample* const sample = new CPU::LoadSample();
  return *sample;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

std::string shareText(double difference, double total) {
  const double share = difference / total * 100.0;
  if (share != share) return "N/A";  // no tick counted: 0 / 0
  return platform::text::swiftDouble(share) + " %";
}

// Values of "key : value" lines of /proc/cpuinfo, one per processor.
std::vector<std::string> cpuinfoValues(const std::string& text, std::string_view key) {
  std::vector<std::string> values;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto name = line.substr(0, colon);
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name != key) continue;
    const auto value = words(line.substr(colon + 1));
    values.push_back(value.empty() ? "" : value.front());
  }
  return values;
}

double ticksPerSecond() { return static_cast<double>(::sysconf(_SC_CLK_TCK)); }

// A thread's processor time over its life so far, in processors: what `ps` shows as %CPU. Linux
// keeps no decayed per-thread usage, so this is the honest figure without sampling twice.
// Nothing when the thread's stat can't be read (it may have ended).
std::optional<double> threadUsage(const std::string& tid, double uptime) {
  const auto stat = ProbeSources::read("proc/self/task/" + tid + "/stat");
  if (!stat) return std::nullopt;
  const auto close = stat->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  const auto fields = words(std::string_view(*stat).substr(close + 1));
  // Fields after the name: state, then utime, stime and starttime at 11, 12 and 19.
  if (fields.size() < 20) return std::nullopt;
  if (fields[0] == "I") return 0.0;  // idle kernel thread
  const double hz = ticksPerSecond();
  const double busy = (std::stod(fields[11]) + std::stod(fields[12])) / hz;
  const double alive = uptime - std::stod(fields[19]) / hz;
  return alive > 0 ? busy / alive : 0.0;
}

}  // namespace

int CPU::logicalCores() {
  const auto text = ProbeSources::read("proc/cpuinfo");
  return text ? static_cast<int>(cpuinfoValues(*text, "processor").size()) : 0;
}

int CPU::physicalCores() {
  const auto text = ProbeSources::read("proc/cpuinfo");
  if (!text) return 0;
  const auto packages = cpuinfoValues(*text, "physical id");
  const auto cores = cpuinfoValues(*text, "core id");
  // Without topology lines (some architectures) every logical processor counts as a core.
  if (cores.empty() || packages.size() != cores.size()) return logicalCores();
  std::set<std::pair<std::string, std::string>> distinct;
  for (size_t i = 0; i < cores.size(); ++i) distinct.emplace(packages[i], cores[i]);
  return static_cast<int>(distinct.size());
}

std::optional<CPU::LoadSample> CPU::hostCPULoadInfo() {
  const auto stat = ProbeSources::read("proc/stat");
  if (!stat) return std::nullopt;
  const auto fields = words(std::string_view(*stat).substr(0, stat->find('\n')));
  // cpu user nice system idle iowait irq softirq steal ...
  if (fields.size() < 9 || fields[0] != "cpu") return std::nullopt;
  std::vector<uint64_t> ticks;
  try {
    for (size_t i = 1; i <= 8; ++i) ticks.push_back(std::stoull(fields[i]));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Four states as the diagnostics know them: waiting for I/O is idle time, interrupts and
  // time stolen by the hypervisor are system time.
  return LoadSample{.user = ticks[0],
                    .system = ticks[2] + ticks[5] + ticks[6] + ticks[7],
                    .idle = ticks[3] + ticks[4],
                    .nice = ticks[1]};
}

CPU::Usage CPU::systemUsage() {
  const auto current = hostCPULoadInfo();
  if (!current) return {"N/A", "N/A", "N/A", "N/A"};
  std::lock_guard lock(loadMutex());
  LoadSample base = loadPrevious();
  // Counters that went back (a restarted host or a changed source) start a fresh interval.
  if (current->user < base.user || current->system < base.system || current->idle < base.idle ||
      current->nice < base.nice) {
    base = LoadSample();
  }
  const double user = static_cast<double>(current->user - base.user);
  const double system = static_cast<double>(current->system - base.system);
  const double idle = static_cast<double>(current->idle - base.idle);
  const double nice = static_cast<double>(current->nice - base.nice);
  const double total = system + user + nice + idle;
  loadPrevious() = *current;
  return {shareText(system, total), shareText(user, total), shareText(idle, total),
          shareText(nice, total)};
}

void CPU::resetLoadPreviousForTesting() {
  std::lock_guard lock(loadMutex());
  loadPrevious() = LoadSample();
}

double CPU::applicationUsage() {
  const auto uptimeText = ProbeSources::read("proc/uptime");
  if (!uptimeText) return 0.0;
  double uptime = 0;
  try {
    uptime = std::stod(*uptimeText);
  } catch (const std::exception&) {
    return 0.0;
  }
  double sum = 0.0;
  for (const auto& tid : ProbeSources::list("proc/self/task")) {
    std::optional<double> usage;
    try {
      usage = threadUsage(tid, uptime);
    } catch (const std::exception&) {  // a malformed number
    }
    if (!usage) return 0.0;  // as when a thread ends between listing and query
    sum += *usage;
  }
  return sum * 100.0;
}

}  // namespace corvina
