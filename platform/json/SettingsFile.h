#pragma once
// The stand-ins' device settings files: a JSON object a person or a test writes by hand, read
// leniently and written whole.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/json/Json.h"

namespace platform::json {

// The object in `file`; nothing when the file is missing, unreadable or not a JSON object.
std::optional<Value> readSettingsObject(const std::filesystem::path& file);
// Writes `document` in place of `file` at once; false when it could not be written.
bool writeSettingsObject(const std::filesystem::path& file, const Value& document);

// An enumeration's names as the files spell them.
template <class Enum, std::size_t Count>
using NameTable = std::array<std::pair<Enum, std::string_view>, Count>;

// The value the text at `key` names, else `fallback`.
template <class Enum, std::size_t Count>
Enum valueNamed(const NameTable<Enum, Count>& names, const Value& document, std::string_view key,
                Enum fallback) {
  if (!holdsString(document, key)) return fallback;
  const auto name = string(document, key);
  for (const auto& [value, valueName] : names) {
    if (name == valueName) return value;
  }
  return fallback;
}

// The name of `value`, else `fallback`.
template <class Enum, std::size_t Count>
std::string_view nameOf(const NameTable<Enum, Count>& names, Enum value,
                        std::string_view fallback) {
  for (const auto& [candidate, name] : names) {
    if (candidate == value) return name;
  }
  return fallback;
}

}  // namespace platform::json
