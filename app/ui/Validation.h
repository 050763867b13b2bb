#pragma once

#include <optional>
#include <string>

namespace tallowmere {

// Why a field's text is not acceptable: the whole sentence to show the user.
struct ValidationError {
  std::string message;
};

// Checks one field's text; the error, when there is one, names the field.
class ValidatorConvertible {
 public:
  virtual ~ValidatorConvertible() = default;
  virtual std::optional<ValidationError> validate(const std::string& value,
                                                  const std::string& fieldName) const = 0;
};

// Rejects an empty text (blanks count as content) with "Kindly enter <field>".
class AgeValidator final : public ValidatorConvertible {
 public:
  std::optional<ValidationError> validate(const std::string& value,
                                          const std::string& fieldName) const override;
};

}  // namespace tallowmere
