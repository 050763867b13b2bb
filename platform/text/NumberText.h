#pragma once
// Text forms of numbers as the app shows and logs them.
#include <cstdint>
#include <string>

namespace platform::text {

// Shortest text that reads back as the same double; whole numbers keep ".0" (1 -> "1.0").
// Magnitudes above 2^53 or below 1e-4 use exponent form ("1e+16", "1.5e-05"); "inf", "-inf",
// "nan" for the special values.
std::string swiftDouble(double value);

// The same text without the ".0" on whole numbers (1 -> "1", 0.5 -> "0.5"): how JSON numbers
// and the default text form of a number read.
std::string decimalText(double value);

// `value` rounded to `places` decimal places, halves away from zero: round(value * 10^places) /
// 10^places, so binary artefacts stay (1.005 -> 1.0).
double rounded(double value, int places);

// Byte count in powers of 1024, unit included: "Zero KB", "1 byte", "512 bytes", "2 KB",
// "1.5 MB", "3.25 GB". KB without fraction, MB with one digit, GB and above with two; trailing
// zeros dropped; thousands grouped with ",".
std::string byteCountString(int64_t bytes);

}  // namespace platform::text
