// libFuzzer target: any bytes, parsed as JSON or not, through the dictionary record parsers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzHome.h"
#include "fuzz/RecordFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tallowmere::fuzzing::useThrowAwayHome();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::json::Value nothing;
  const auto value =
      platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  tallowmere::fuzzing::readWithDictionaryParsers(value ? *value : nothing);
  return 0;
}
