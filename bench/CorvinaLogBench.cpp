// Costs of Corvina's log writing, each against a baseline run in the same process: a journey
// line (format, lock, open, write, close) against the same bytes appended the plain way (open
// with O_APPEND, write, close), and a trace record from queueing to the bytes being on disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchHome.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/LogTracer.h"
#include "platform/dispatch/SerialQueue.h"

namespace {

const std::string kJourneyLine = "2024-Mar-05 14:03:27 +0000\tE7\tAnn\tSearch Selected\n";

const bench::BenchHome home;

const std::filesystem::path& benchHome() { return home.path(); }

void BM_RawWriteAppend(benchmark::State& state) {
  const auto file = benchHome() / "raw.txt";
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    benchmark::DoNotOptimize(::write(fd, kJourneyLine.data(), kJourneyLine.size()));
    ::close(fd);
  }
}
BENCHMARK(BM_RawWriteAppend);

void BM_JourneyLine(benchmark::State& state) {
  benchHome();
  auto& manager = corvina::CorvinaLogManager::shared();
  for (auto _ : state) manager.logUserEvent("Search_Selected", "E7", "Ann");
}
BENCHMARK(BM_JourneyLine);

void BM_TraceRecordQueuedToWritten(benchmark::State& state) {
  benchHome();
  const corvina::LogTracer writer;
  const auto record =
      corvina::LogTracer::forAPI("INFO", "getDataRequest()", "GetUnitAPIProcedure", "", 42,
                                 "API Called: GetUnit", "LOW", "API", "UnitNo: 7");
  const auto queue = corvina::LogTracer::serialQueue();
  for (auto _ : state) {
    writer.writeLog(record);
    queue->sync([] {});
  }
}
BENCHMARK(BM_TraceRecordQueuedToWritten);

}  // namespace
