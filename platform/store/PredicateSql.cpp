#include "platform/store/PredicateSql.h"

namespace platform::store {
namespace {

// A constant that no row matches, for an empty CONTAINS needle or an empty IN list.
constexpr const char* kMatchesNothing = "0";

std::string columnExpression(const Predicate::Node& node) {
  std::string column = quoteIdentifier(node.key);
  if (!node.options.any()) return column;
  return std::string(kFoldFunction) + "(" + column + ", " + std::to_string(node.options.bits()) +
         ")";
}

void compileNode(const Predicate::Node& node, const std::vector<PredicateArgument>& arguments,
                 SqlFilter& filter) {
  if (node.kind != Predicate::Node::Kind::Comparison) {
    const char* joiner = node.kind == Predicate::Node::Kind::And ? " AND " : " OR ";
    filter.where += "(";
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      if (i > 0) filter.where += joiner;
      compileNode(node.children[i], arguments, filter);
    }
    filter.where += ")";
    return;
  }
  const auto& argument = arguments[node.argument];
  switch (node.op) {
    case Predicate::Operator::Equal:
      filter.where += columnExpression(node) + " = ?";
      filter.bindings.push_back(foldText(std::get<std::string>(argument), node.options));
      return;
    case Predicate::Operator::Contains: {
      std::string needle = foldText(std::get<std::string>(argument), node.options);
      if (needle.empty()) {
        filter.where += kMatchesNothing;
        return;
      }
      filter.where += "instr(" + columnExpression(node) + ", ?) > 0";
      filter.bindings.push_back(std::move(needle));
      return;
    }
    case Predicate::Operator::In: {
      const auto& list = std::get<std::vector<std::string>>(argument);
      if (list.empty()) {
        filter.where += kMatchesNothing;
        return;
      }
      filter.where += columnExpression(node) + " IN (";
      for (std::size_t i = 0; i < list.size(); ++i) {
        filter.where += i == 0 ? "?" : ", ?";
        filter.bindings.push_back(foldText(list[i], node.options));
      }
      filter.where += ")";
      return;
    }
  }
}

}  // namespace

SqlFilter compileToSql(const Predicate& predicate,
                       const std::vector<PredicateArgument>& arguments) {
  SqlFilter filter;
  compileNode(predicate.root(), arguments, filter);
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
