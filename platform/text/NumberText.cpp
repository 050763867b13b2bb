/*
 * Turns doubles and byte counts into display text. For doubles, shortestDigits splits the shortest
 * round-trip scientific form into sign, digits and exponent. doubleText then picks exponent or
 * positional form from that triple. Byte counts are scaled by 1024 and passed to fixedTrimmed,
 * which rounds to a fixed number of places and groups thousands.
 */
#include "platform/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform::text {
namespace {

struct Digits {
  bool negative;
  std::string digits;  // significant digits, no leading or trailing zeros
  int exponent;        // value = 0.d1d2d3... * 10^(exponent + 1), i.e. d1.d2d3... * 10^exponent
};

// Shortest round-trip digits of a finite, non-zero double.
Digits shortestDigits(double value) {
  char buffer[64];
  // The scientific form without a precision is the shortest that reads back exactly: 12.5 gives
  // "1.25e+01", which yields digits "125" and exponent 1.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, result.ptr - buffer);
  Digits out{false, {}, 0};
  if (text.front() == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits.push_back(c);
  }
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  out.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return out;
}

std::string exponentForm(const Digits& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  text += d.exponent < 0 ? "e-" : "e+";
  int magnitude = std::abs(d.exponent);
  // Exponents are padded to two digits: -5 gives "e-05" and 16 gives "e+16".
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// Positional form; `wholeSuffix` is appended when there is no fraction.
std::string positionalForm(const Digits& d, std::string_view wholeSuffix) {
  std::string text = d.negative ? "-" : "";
  // Traced: 0.00012 has digits "12" and exponent -4, so integerDigits is -3 and the text is
  // "0.00012". 100 has digits "1" and exponent 2, which gives "100" plus the suffix.
  int integerDigits = d.exponent + 1;
  if (integerDigits <= 0) {
    text += "0." + std::string(-integerDigits, '0') + d.digits;
  } else if (size_t(integerDigits) >= d.digits.size()) {
    text += d.digits + std::string(integerDigits - d.digits.size(), '0');
    text += wholeSuffix;
  } else {
    text += d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
  }
  return text;
}

std::string doubleText(double value, std::string_view wholeSuffix) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::string(std::signbit(value) ? "-0" : "0") + std::string(wholeSuffix);
  Digits d = shortestDigits(value);
  // 1.5e-05 has exponent -5 and takes exponent form; 0.0001 has exponent -4 and stays positional.
  if (std::fabs(value) > 0x1p53 || d.exponent < -4) return exponentForm(d);
  return positionalForm(d, wholeSuffix);
}

}  // namespace

std::string swiftDouble(double value) { return doubleText(value, ".0"); }

std::string decimalText(double value) { return doubleText(value, ""); }

double rounded(double value, int places) {
  double divisor = std::pow(10.0, places);
  return std::round(value * divisor) / divisor;
}

namespace {

std::string groupThousands(const std::string& digits) {
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit whose count of remaining digits is a multiple of three, so
    // "1234567" becomes "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// `value` with at most `places` fraction digits, trailing zeros dropped.
std::string fixedTrimmed(double value, int places) {
  double scale = std::pow(10.0, places);
  // Rounding happens once, on the scaled value, so carries reach the whole part: 1.96 at one place
  // becomes 20, which gives "2".
  auto scaled = static_cast<uint64_t>(std::llround(value * scale));
  uint64_t whole = scaled / uint64_t(scale);
  uint64_t fraction = scaled % uint64_t(scale);
  std::string text = groupThousands(std::to_string(whole));
  if (fraction == 0) return text;
  std::string fractionText = std::to_string(fraction);
  // Left-pads the fraction to `places` digits: 1.05 at two places gives fraction 5, which is
  // padded to "05".
  fractionText.insert(0, size_t(places) - fractionText.size(), '0');
  while (fractionText.back() == '0') fractionText.pop_back();
  return text + "." + fractionText;
}

}  // namespace

std::string byteCountString(int64_t bytes) {
  if (bytes == 0) return "Zero KB";
  std::string sign = bytes < 0 ? "-" : "";
  // Magnitude as unsigned so INT64_MIN has one too.
  uint64_t magnitude = bytes < 0 ? 0 - uint64_t(bytes) : uint64_t(bytes);
  if (magnitude == 1) return sign + "1 byte";
  if (magnitude < 1024) return sign + groupThousands(std::to_string(magnitude)) + " bytes";

  struct Unit {
    const char* name;
    int places;
  };
  static constexpr Unit units[] = {{"KB", 0}, {"MB", 1}, {"GB", 2},
                                   {"TB", 2}, {"PB", 2}, {"EB", 2}};
  // Starts in KB and divides while the amount is at least 1024, stopping at EB. For example,
  // 1572864 bytes is 1536 KB, which becomes 1.5 MB.
  double amount = double(magnitude) / 1024;
  size_t unit = 0;
  while (amount >= 1024 && unit + 1 < std::size(units)) {
    amount /= 1024;
    ++unit;
  }
  return sign + fixedTrimmed(amount, units[unit].places) + " " + units[unit].name;
}

}  // namespace platform::text
