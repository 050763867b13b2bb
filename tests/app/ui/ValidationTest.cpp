/*
 * Tests that the validator reports an empty field by name, and that a stored server text replaces
 * the built-in lead word of the message.
 */
#include "app/ui/Validation.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using tallowmere::AgeValidator;

class ValidationTest : public UiTest {};

TEST_F(ValidationTest, EmptyFieldsAreNamed) {
  const AgeValidator validator;
  struct Case {
    const char* text;
    const char* field;
    std::optional<std::string> message;
  };
  // Only truly empty text fails; a single space counts as filled, so no trimming is done before
  // the check.
  const Case cases[] = {
      {"", "Username", "Kindly enter Username"},
      {"", "Password", "Kindly enter Password"},
      {" ", "Username", std::nullopt},
      {"jdoe", "Username", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
    const auto error = validator.validate(c.text, c.field);
    EXPECT_EQ(error ? std::optional(error->message) : std::nullopt, c.message);
  }
}

TEST_F(ValidationTest, StoredTextLeadsTheMessage) {
  // The stored text for "KindlyEnter" is joined to the field name with one space, giving the
  // message the assertion expects.
  storeText("KindlyEnter", "Veuillez saisir");
  const auto error = AgeValidator().validate("", "Nom d'utilisateur");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Veuillez saisir Nom d'utilisateur");
}

}  // namespace
}  // namespace tests
