/*
 * Turns a parsed predicate tree into an SQLite WHERE clause and its ordered parameter values.
 * Compiler walks the tree depth-first. It appends text to the filter's clause and, in the same
 * order, pushes each folded argument to the bindings, so the n-th `?` lines up with the n-th
 * binding. It also records a shape string with 'v' per binding, '0' per match-nothing case and
 * each IN list's length: the parts of the clause that depend on argument values. columnExpression
 * picks which column text each comparison reads.
 */
#include "platform/store/PredicateSql.h"

#include "platform/store/StoredFolding.h"

namespace platform::store {
namespace {

// A constant that no row matches, for an empty CONTAINS needle or an empty IN list.
constexpr const char* kMatchesNothing = "0";

// Picks the column text: the plain quoted column with no fold options, the stored folded copy when
// the entity keeps one and the bits equal kStoredFolding's, otherwise a fold call such as
// tm_fold("name", 3) for bits 3.
std::string columnExpression(const EntityDescription& entity, const Predicate::Node& node) {
  std::string column = quoteIdentifier(node.key);
  if (!node.options.any()) return column;
  if (keepsFoldedText(entity.name(), node.key) && node.options.bits() == kStoredFolding.bits()) {
    return quoteIdentifier(foldedColumnName(node.key));
  }
  return std::string(kFoldFunction) + "(" + column + ", " + std::to_string(node.options.bits()) +
         ")";
}

class Compiler {
 public:
  Compiler(const EntityDescription& entity, const std::vector<PredicateArgument>& arguments,
           bool withWhere, SqlFilter& filter)
      : entity_(entity), arguments_(arguments), withWhere_(withWhere), filter_(filter) {}

  // And/Or nodes become their children in parentheses joined by the operator, recursing, so A AND
  // (B OR C) compiles to (A AND (B OR C)) and keeps its grouping.
  void compile(const Predicate::Node& node) {
    if (node.kind != Predicate::Node::Kind::Comparison) {
      const char* joiner = node.kind == Predicate::Node::Kind::And ? " AND " : " OR ";
      sql("(");
      for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0) sql(joiner);
        compile(node.children[i]);
      }
      sql(")");
      return;
    }
    // Relies on check having passed: std::get throws bad_variant_access if the argument has the
    // other alternative.
    const auto& argument = arguments_[node.argument];
    switch (node.op) {
      case Predicate::Operator::Equal:
        sql(columnExpression(entity_, node) + " = ?");
        // The argument is folded with the same options as the column side, so both sides compare
        // equally folded text.
        bind(foldText(std::get<std::string>(argument), node.options));
        return;
      case Predicate::Operator::Contains: {
        std::string needle = foldText(std::get<std::string>(argument), node.options);
        // An empty needle emits the constant 0 with no binding, agreeing with containsFolded.
        if (needle.empty()) return matchNothing();
        // instr gives the 1-based position of the needle or 0, so > 0 means it occurs.
        sql("instr(" + columnExpression(entity_, node) + ", ?) > 0");
        bind(std::move(needle));
        return;
      }
      case Predicate::Operator::In: {
        const auto& list = std::get<std::vector<std::string>>(argument);
        if (list.empty()) return matchNothing();
        // The length changes the number of placeholders, so it goes into the shape; a 3-item list
        // adds "3" then "vvv".
        filter_.shape += std::to_string(list.size());
        sql(columnExpression(entity_, node) + " IN (");
        for (std::size_t i = 0; i < list.size(); ++i) {
          sql(i == 0 ? "?" : ", ?");
          bind(foldText(list[i], node.options));
        }
        sql(")");
        return;
      }
    }
  }

 private:
  void sql(const std::string& text) {
    // With withWhere false only bindings and shape are built, for a caller that already holds the
    // clause text for this shape.
    if (withWhere_) filter_.where += text;
  }
  void bind(std::string value) {
    filter_.shape += 'v';
    filter_.bindings.push_back(std::move(value));
  }
  void matchNothing() {
    filter_.shape += '0';
    sql(kMatchesNothing);
  }

  const EntityDescription& entity_;
  const std::vector<PredicateArgument>& arguments_;
  bool withWhere_;
  SqlFilter& filter_;
};

}  // namespace

SqlFilter compileToSql(const EntityDescription& entity, const Predicate& predicate,
                       const std::vector<PredicateArgument>& arguments, bool withWhere) {
  SqlFilter filter;
  Compiler(entity, arguments, withWhere, filter).compile(predicate.root());
  return filter;
}

std::string quoteIdentifier(const std::string& identifier) {
  // Identifiers are checked by the model; doubling quotes keeps even a bad one inert.
  std::string quoted = "\"";
  for (char c : identifier) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace platform::store
