#pragma once

#include <string>
#include <string_view>

#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "platform/store/ManagedObjectContext.h"

// What the settings screens' files share: texts, journey lines and the store's main context.
namespace tallowmere::settings {

inline std::string localized(std::string_view key, std::string_view fallback) {
  return CoreDataManager::shared().localizedText(key, fallback);
}

inline void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

}  // namespace tallowmere::settings
