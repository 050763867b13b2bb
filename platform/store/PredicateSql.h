#pragma once

#include <string>
#include <vector>

#include "platform/store/ManagedObjectModel.h"
#include "platform/store/Predicate.h"

namespace platform::store {

// A WHERE clause whose values are all bound parameters, in order.
struct SqlFilter {
  std::string where;
  std::vector<std::string> bindings;
  // What of the arguments shaped the clause (empty needles, list lengths): the clause is the
  // same for every call of the predicate with the same shape.
  std::string shape;
};

// Compiles a predicate that passed `check` for its entity and `arguments`: the bindings and the
// shape, and the clause itself when `withWhere`. Column names come from the model; every
// argument becomes a bound parameter.
// A `[cd]` comparison of an attribute that keeps a folded copy reads that copy.
SqlFilter compileToSql(const EntityDescription& entity, const Predicate& predicate,
                       const std::vector<PredicateArgument>& arguments, bool withWhere = true);

// Name of the SQL function that folds a column's text like `foldText`: fold(text, option bits).
inline constexpr const char* kFoldFunction = "tm_fold";

std::string quoteIdentifier(const std::string& identifier);

}  // namespace platform::store
