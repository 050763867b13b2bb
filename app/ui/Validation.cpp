/*
 * Any non-empty text passes. An empty one gets the localized "Kindly enter" phrase, a space and
 * the field name, as in "Kindly enter Age" for field "Age".
 */
#include "app/ui/Validation.h"

#include "app/model/CoreDataManager.h"

namespace tallowmere {

std::optional<ValidationError> AgeValidator::validate(const std::string& value,
                                                      const std::string& fieldName) const {
  if (!value.empty()) return std::nullopt;
  return ValidationError{CoreDataManager::shared().localizedText("KindlyEnter", "Kindly enter") +
                         " " + fieldName};
}

}  // namespace tallowmere
