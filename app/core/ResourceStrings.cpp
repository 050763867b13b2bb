/*
 * Looks up the app's fixed texts by a linear scan of a one-entry compile-time table.
 */
#include "app/core/ResourceStrings.h"

#include <array>
#include <utility>

namespace tallowmere {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kTable{{
    {"AMNoInternet",
     "You appear to be offline. Please connect to the internet and try again or please make sure "
     "that your app is in online mode."},
}};

}  // namespace

std::string resourceString(std::string_view key) {
  for (const auto& [entry, text] : kTable) {
    if (entry == key) return std::string(text);
  }
  // An unknown key comes back unchanged, so callers always get some text.
  return std::string(key);
}

}  // namespace tallowmere
