/*
 * Implements the shared entity helpers: error logging, the signed-in user id, text conversions,
 * the current time and 32-bit clamping. It also holds the fetch and save calls that log their
 * failures. The templates in EntityOperations.h reach the store through fetchObjects and
 * saveLogged.
 */
#include "app/model/EntityOperations.h"

#include <limits>

#include "app/core/AppManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"

namespace tallowmere::entity {

void logFailure(std::string_view screen, std::string_view desc) {
  corvina::CorvinaLogManager::shared().logErrorDiagnosis(screen, desc, "N/A", "N/A");
}

std::string currentUserId() {
  // A saved user without an id gives "0", the same as when nobody is signed in.
  return std::to_string(AppManager::shared().loadSavedUser().userId.value_or(0));
}

std::string flagText(bool flag) { return flag ? "true" : "false"; }

// {"A", "B", ""} becomes "A,B,"; an empty list gives "".
std::string joinedCodes(const std::vector<std::string>& codes) {
  std::string joined;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) joined += ",";
    joined += codes[i];
  }
  return joined;
}

platform::store::Date now() { return platform::Clock::now(); }

std::int32_t clampedInt32(std::int64_t value, std::string_view screen, std::string_view attribute) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  if (value >= lowest && value <= highest) return static_cast<std::int32_t>(value);
  // Example: 3000000000 is above 2147483647, so it is stored as 2147483647. The log then reads
  // "<attribute> 3000000000 does not fit 32 bits; stored as 2147483647".
  std::int64_t clamped = value < lowest ? lowest : highest;
  logFailure(screen, std::string(attribute) + " " + std::to_string(value) +
                         " does not fit 32 bits; stored as " + std::to_string(clamped));
  return static_cast<std::int32_t>(clamped);
}

std::optional<std::vector<platform::store::ObjectPtr>> fetchObjects(
    Context& context, std::string_view entityName, std::string_view screen, std::string_view desc,
    const char* format, Arguments arguments) {
  platform::store::FetchRequest request{std::string(entityName)};
  // Without a format the request has no predicate and selects every object of the entity.
  if (format != nullptr) request.setPredicate(format, std::move(arguments));
  auto fetched = context.fetch(request);
  if (!fetched) {
    logFailure(screen, desc);
    return std::nullopt;
  }
  return std::move(fetched).value();
}

bool saveLogged(Context& context, std::string_view screen, std::string_view desc) {
  if (!context.save()) return true;
  logFailure(screen, desc);
  return false;
}

}  // namespace tallowmere::entity
