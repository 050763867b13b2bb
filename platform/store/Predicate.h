#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ManagedObjectModel.h"
#include "platform/store/StoreTypes.h"
#include "platform/store/TextFolding.h"

namespace platform::store {

// A predicate format string, parsed once: comparisons `key == %@`, `key CONTAINS[cd] %@`,
// `key IN (%@)` joined by AND / OR with parentheses. Every `%@` takes the next argument of the
// fetch in order; arguments are values, never part of the format.
class Predicate {
 public:
  enum class Operator { Equal, Contains, In };

  struct Node {
    enum class Kind { Comparison, And, Or };
    Kind kind = Kind::Comparison;
    // Comparison
    std::string key;
    Operator op = Operator::Equal;
    FoldOptions options;
    std::size_t argument = 0;
    // And / Or
    std::vector<Node> children;
  };

  // Parses `format`, reusing an earlier parse of the same text.
  static Result<std::shared_ptr<const Predicate>> parse(std::string_view format);

  const std::string& format() const { return format_; }
  const Node& root() const { return root_; }
  std::size_t argumentCount() const { return argumentCount_; }

  // Whether the predicate can be applied to `entity` with `arguments`: keys are text
  // attributes of the entity, IN takes a list and the other operators a text.
  std::optional<StoreError> check(const EntityDescription& entity,
                                  const std::vector<PredicateArgument>& arguments) const;

  // Evaluates the predicate on one object's values (attributes in the entity's order); call
  // only after `check` passed.
  bool evaluate(const EntityDescription& entity, const std::vector<AttributeValue>& values,
                const std::vector<PredicateArgument>& arguments) const;

  Predicate(std::string format, Node root, std::size_t argumentCount)
      : format_(std::move(format)), root_(std::move(root)), argumentCount_(argumentCount) {}

 private:
  std::string format_;
  Node root_;
  std::size_t argumentCount_;
};

// Whether `haystack` contains `needle` after folding both; an empty needle is never contained.
bool containsFolded(std::string_view haystack, std::string_view needle, FoldOptions options);

}  // namespace platform::store
