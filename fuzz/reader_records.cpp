// libFuzzer target: any bytes, parsed as JSON or not, through the reader record parsers.
#include "fuzz/FuzzInput.h"
#include "fuzz/RecordFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tallowmere::fuzzing::useThrowAwayHome();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tallowmere::fuzzing::readFuzzInput(data, size, tallowmere::fuzzing::readWithReaderParsers);
  return 0;
}
