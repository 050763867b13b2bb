#include "platform/json/SettingsFile.h"

#include "platform/foundation/PrivateFiles.h"

namespace platform::json {

std::optional<Value> readSettingsObject(const std::filesystem::path& file) {
  const auto text = readWholeFile(file);
  if (!text) return std::nullopt;
  auto document = parse(*text);
  if (!document || !document->is_object()) return std::nullopt;
  return document;
}

bool writeSettingsObject(const std::filesystem::path& file, const Value& document) {
  const auto text = document.dump(2, ' ', false, Value::error_handler_t::replace);
  return !writeFileAtomically(file, text);
}

}  // namespace platform::json
