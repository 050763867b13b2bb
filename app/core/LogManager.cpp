/*
 * Sends journey lines to the framework's log together with the saved user's employee code and user
 * name. It also formats the current time in UTC for error entries.
 */
#include "app/core/LogManager.h"

#include "app/core/AppManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"
#include "platform/text/DateFormatter.h"

namespace tallowmere {

LogManager& LogManager::shared() {
  static LogManager manager;
  return manager;
}

void LogManager::logUserEvent(const std::string& text) const {
  // The saved user is loaded for each line, so a sign-in or sign-out shows from the next line on.
  const auto user = AppManager::shared().loadSavedUser();
  corvina::CorvinaLogManager::shared().logUserEvent(text, user.employeeCode.value_or(""),
                                                    user.userName.value_or(""));
}

std::string LogManager::utcTimestamp() {
  platform::text::DateFormatter formatter;
  formatter.setDateFormat("yyyy-MMM-dd HH:mm:ss ZZZ");
  // When no zone has the abbreviation "UTC", the formatter keeps its default zone.
  if (auto utc = platform::text::TimeZone::withAbbreviation("UTC")) formatter.setTimeZone(*utc);
  return formatter.string(platform::Clock::now());
}

}  // namespace tallowmere
