#pragma once
// Files the app keeps that a person may edit: JSON documents read leniently and written whole.
#include <array>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/json/Json.h"
#include "platform/json/MistypedMembers.h"

namespace platform::json {

// The document in `file` when it is JSON of `kind` (an object or an array). A file that is there
// but holds no such document (not a regular file, too large, not JSON, another kind) is kept
// aside, said on the console as `what` ("camera settings file"), and reads as nothing, as does a
// missing one; one that can't be read now stays where it is.
std::optional<Value> readKeptDocument(const std::filesystem::path& file, Kind kind,
                                      std::string_view what);
// The object in `file` as readKeptDocument reads it, less the members that `expected` names with
// another type, which are said on the console.
std::optional<Value> readSettingsObject(const std::filesystem::path& file, std::string_view what,
                                        std::initializer_list<ExpectedMember> expected);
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
