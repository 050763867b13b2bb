// The demo server's pages of a customer's equipment at a big dealer's size (the data set of
// devserver/tools/demo_large.py: 50,000 units, 5,087 of them one customer's). The first page is
// the baseline: a later page, up to the last, should cost about as much.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/operations/Handlers.h"

extern char** environ;

namespace {

namespace dev = tallowmere::devserver;

constexpr int kCustomerUnits = 5087;
constexpr int kUnitsPerPage = 20;

// The large data set, written once into a temp folder by the generator and read by the server's
// own loader; the folder goes at exit.
class LargeData {
 public:
  static LargeData& shared() {
    static LargeData data;
    return data;
  }
  const dev::DemoData& data() const { return *data_; }
  dev::DemoState& state() { return *state_; }

 private:
  LargeData() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tallowmere-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    const std::string script = TALLOWMERE_SOURCE_DIR "/devserver/tools/demo_large.py";
    const std::string out = folder_.string();
    char* const arguments[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                               const_cast<char*>(out.c_str()), nullptr};
    pid_t child = 0;
    int status = 0;
    if (::posix_spawnp(&child, "python3", nullptr, nullptr, arguments, environ) != 0 ||
        ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::abort();
    }
    std::string error;
    auto loaded = dev::DemoData::load(folder_, error);
    if (!loaded) std::abort();
    data_ = std::make_unique<const dev::DemoData>(std::move(*loaded));
    state_ = std::make_unique<dev::DemoState>(*data_);
  }
  ~LargeData() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
  std::unique_ptr<const dev::DemoData> data_;
  std::unique_ptr<dev::DemoState> state_;
};

void customerPage(benchmark::State& state) {
  auto& large = LargeData::shared();
  const platform::json::Value body{{"CustomerNo", "C10001"},
                                   {"Company", "100"},
                                   {"Prefix", ""},
                                   {"PageNo", std::to_string(state.range(0))}};
  dev::Call call{body, large.data(), large.state(), &large.data().users.front(), ""};
  for (auto _ : state) {
    auto answer = dev::getEquipmentsByCustomer(call);
    benchmark::DoNotOptimize(answer.body);
  }
}

constexpr int kLastPage = (kCustomerUnits + kUnitsPerPage - 1) / kUnitsPerPage;
BENCHMARK(customerPage)->Arg(1)->Arg(kLastPage / 2)->Arg(kLastPage);

}  // namespace
