#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace platform::store {

// What to fetch: every object of one entity, or those a predicate format string selects. The
// format holds `%@` placeholders; the arguments fill them in order as bound values.
class FetchRequest {
 public:
  explicit FetchRequest(std::string entityName) : entityName_(std::move(entityName)) {}

  FetchRequest& setPredicate(std::string_view format, std::vector<PredicateArgument> arguments) {
    predicateFormat_ = std::string(format);
    arguments_ = std::move(arguments);
    return *this;
  }

  const std::string& entityName() const { return entityName_; }
  const std::optional<std::string>& predicateFormat() const { return predicateFormat_; }
  const std::vector<PredicateArgument>& arguments() const { return arguments_; }

 private:
  std::string entityName_;
  std::optional<std::string> predicateFormat_;
  std::vector<PredicateArgument> arguments_;
};

}  // namespace platform::store
