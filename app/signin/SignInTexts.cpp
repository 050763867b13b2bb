/*
 * Resolves a text through the shared store's look-up by key, falling back to its default.
 */
#include "app/signin/SignInTexts.h"

#include "app/model/CoreDataManager.h"

namespace tallowmere {

std::string localized(const LocalizedText& text) {
  return CoreDataManager::shared().localizedText(text.key, text.defaultText);
}

}  // namespace tallowmere
