/*
 * Reads and writes the app's own JSON files. A file that is read must parse to the expected
 * top-level kind, or it is moved aside as damaged. Settings objects then lose their mistyped
 * members.
 */
#include "platform/json/SettingsFile.h"

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/KeptFile.h"
#include "platform/foundation/PrivateFiles.h"

namespace platform::json {

std::optional<Value> readKeptDocument(const std::filesystem::path& file, Kind kind,
                                      std::string_view what) {
  const auto kept = readKeptFile(file);
  if (kept.outcome == KeptFile::Outcome::read) {
    auto document = parse(kept.content);
    // Kind::array asks for an array, and every other kind asks for an object. Text that will not
    // parse, or has the wrong top level, falls through and is set aside.
    if (document && (kind == Kind::array ? document->is_array() : document->is_object()))
      return document;
  } else if (!kept.damaged()) {
    // An outcome that is neither read nor damaged gives nothing and leaves the file where it is.
    return std::nullopt;
  }
  keepDamagedFileAside(file, what);
  return std::nullopt;
}

std::optional<Value> readSettingsObject(const std::filesystem::path& file, std::string_view what,
                                        std::initializer_list<ExpectedMember> expected) {
  auto document = readKeptDocument(file, Kind::object, what);
  if (document) dropMistypedMembers(*document, expected, file.string());
  return document;
}

bool writeSettingsObject(const std::filesystem::path& file, const Value& document) {
  // Uses a two-space indent, and text that is not UTF-8 is replaced rather than thrown on, so this
  // dump does not throw for bad text.
  const auto text = document.dump(2, ' ', false, Value::error_handler_t::replace);
  return !writeFileAtomically(file, text);
}

}  // namespace platform::json
