#include "app/search/SearchSettings.h"

#include <charconv>

#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"

namespace tallowmere {

std::optional<std::string> firstConfigurationValue(const std::string& key) {
  auto& context = *CoreDataManager::shared().persistentContainer().viewContext();
  for (auto& row : App_Configuration::fetchList(context)) {
    if (row.key() == key) return row.value().value_or("");
  }
  return std::nullopt;
}

std::optional<int> decimalInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int storedAutoCharLimit() {
  const auto value = firstConfigurationValue("AutoCharLimit");
  return value ? decimalInteger(*value).value_or(1) : 1;
}

}  // namespace tallowmere
