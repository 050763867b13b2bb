/*
 * Parses predicate format strings into a tree and evaluates that tree against attribute values.
 * tokenize() turns the text into words, '=', '%@', parentheses and [options]. Parser builds Or,
 * And and Comparison nodes, with AND binding tighter than OR, and numbers the %@ placeholders from
 * left to right. parse() caches results by format. check() must pass before evaluate(), which
 * assumes that each key exists and each argument has the right shape. Comparisons fold both sides
 * with the node's options before comparing.
 */
#include "platform/store/Predicate.h"

#include <cctype>
#include <mutex>
#include <unordered_map>

namespace platform::store {
namespace {

struct Token {
  enum class Kind { Identifier, Equal, Placeholder, Open, Close, Options, End };
  Kind kind;
  std::string text;
};

// Digits count as word characters, so "a1" or "123" lexes as one identifier.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// ASCII case-insensitive compare, so keywords match in any case: "and", "And" and "AND" alike.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

Result<std::vector<Token>> tokenize(std::string_view format) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (isWordChar(c)) {
      std::size_t start = i;
      while (i < format.size() && isWordChar(format[i])) ++i;
      tokens.push_back({Token::Kind::Identifier, std::string(format.substr(start, i - start))});
    } else if (format.substr(i, 2) == "==") {
      tokens.push_back({Token::Kind::Equal, "=="});
      i += 2;
    } else if (c == '=') {
      tokens.push_back({Token::Kind::Equal, "="});
      ++i;
    } else if (format.substr(i, 2) == "%@") {
      tokens.push_back({Token::Kind::Placeholder, "%@"});
      i += 2;
    } else if (format.substr(i, 2) == "&&" || format.substr(i, 2) == "||") {
      tokens.push_back({Token::Kind::Identifier, c == '&' ? "AND" : "OR"});
      i += 2;
    } else if (c == '(' || c == ')') {
      tokens.push_back({c == '(' ? Token::Kind::Open : Token::Kind::Close, std::string(1, c)});
      ++i;
    } else if (c == '[') {
      // Everything up to the next ']' is taken as it stands: "[cd]" yields an Options token "cd".
      std::size_t end = format.find(']', i);
      if (end == std::string_view::npos) return StoreError{"unclosed [ in predicate"};
      tokens.push_back({Token::Kind::Options, std::string(format.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else {
      // Any other character, such as '<' or a quote, rejects the whole format.
      return StoreError{"unexpected character '" + std::string(1, c) + "' in predicate"};
    }
  }
  // The End token lets peek() look past the last real token without a bounds check.
  tokens.push_back({Token::Kind::End, ""});
  return tokens;
}

// Recursive descent: or := and (OR and)*; and := primary (AND primary)*;
// primary := '(' or ')' | key op argument.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  Result<Predicate::Node> parseAll() {
    auto node = parseJunction(Predicate::Node::Kind::Or);
    if (!node) return node;
    // Leftover tokens, such as a stray ')', make the whole parse fail.
    if (peek().kind != Token::Kind::End) return fail("unexpected '" + peek().text + "'");
    return node;
  }

  std::size_t argumentCount() const { return arguments_; }

 private:
  const Token& peek() const { return tokens_[position_]; }
  const Token& next() { return tokens_[position_++]; }
  bool atKeyword(std::string_view word) const {
    return peek().kind == Token::Kind::Identifier && sameWord(peek().text, word);
  }
  static StoreError fail(std::string message) { return StoreError{"predicate: " + message}; }

  Result<Predicate::Node> parseJunction(Predicate::Node::Kind kind) {
    bool isOr = kind == Predicate::Node::Kind::Or;
    // Or nests And, and And nests primaries, so AND binds tighter: "a = %@ OR b = %@ AND c = %@"
    // gives Or(a, And(b, c)).
    auto first = isOr ? parseJunction(Predicate::Node::Kind::And) : parsePrimary();
    if (!first) return first;
    Predicate::Node junction;
    junction.kind = kind;
    junction.children.push_back(std::move(first).value());
    while (atKeyword(isOr ? "OR" : "AND")) {
      next();
      auto operand = isOr ? parseJunction(Predicate::Node::Kind::And) : parsePrimary();
      if (!operand) return operand;
      junction.children.push_back(std::move(operand).value());
    }
    // A junction with a single operand is replaced by that operand, so no node ends up with one
    // child.
    if (junction.children.size() == 1) return std::move(junction.children.front());
    return junction;
  }

  Result<Predicate::Node> parsePrimary() {
    if (peek().kind == Token::Kind::Open) {
      next();
      auto inner = parseJunction(Predicate::Node::Kind::Or);
      if (!inner) return inner;
      // The closing parenthesis must come right after the inner expression.
      if (next().kind != Token::Kind::Close) return fail("missing ')'");
      return inner;
    }
    // A bare AND or OR where a key belongs is rejected instead of being taken as an attribute
    // name.
    if (peek().kind != Token::Kind::Identifier || atKeyword("AND") || atKeyword("OR")) {
      return fail("expected a key, found '" + peek().text + "'");
    }
    Predicate::Node comparison;
    comparison.key = next().text;
    if (auto error = parseOperator(comparison)) return *error;
    // IN takes exactly "(%@)": one placeholder that stands for a whole list.
    if (comparison.op == Predicate::Operator::In) {
      if (next().kind != Token::Kind::Open) return fail("IN takes (%@)");
      if (next().kind != Token::Kind::Placeholder) return fail("IN takes (%@)");
      if (next().kind != Token::Kind::Close) return fail("IN takes (%@)");
    } else if (next().kind != Token::Kind::Placeholder) {
      return fail("comparison of " + comparison.key + " takes %@");
    }
    // Placeholders are numbered left to right as they are parsed; this index selects the node's
    // entry in the arguments vector.
    comparison.argument = arguments_++;
    return comparison;
  }

  std::optional<StoreError> parseOperator(Predicate::Node& comparison) {
    const Token& op = next();
    if (op.kind == Token::Kind::Equal) {
      comparison.op = Predicate::Operator::Equal;
    } else if (op.kind == Token::Kind::Identifier && sameWord(op.text, "CONTAINS")) {
      comparison.op = Predicate::Operator::Contains;
    } else if (op.kind == Token::Kind::Identifier && sameWord(op.text, "IN")) {
      comparison.op = Predicate::Operator::In;
    } else {
      return fail("unsupported operator '" + op.text + "'");
    }
    // Options are optional and must directly follow the operator, as in "==[c]".
    if (peek().kind != Token::Kind::Options) return std::nullopt;
    // Only c and d are accepted; "[]" is allowed and sets nothing.
    for (char flag : next().text) {
      if (flag == 'c') {
        comparison.options.caseInsensitive = true;
      } else if (flag == 'd') {
        comparison.options.diacriticInsensitive = true;
      } else {
        return fail(std::string("unsupported option '") + flag + "'");
      }
    }
    return std::nullopt;
  }

  std::vector<Token> tokens_;
  std::size_t position_ = 0;
  std::size_t arguments_ = 0;
};

std::optional<StoreError> checkNode(const Predicate::Node& node, const EntityDescription& entity,
                                    const std::vector<PredicateArgument>& arguments) {
  // And and Or nodes are checked through all their children, and the first error is returned.
  if (node.kind != Predicate::Node::Kind::Comparison) {
    for (const auto& child : node.children) {
      if (auto error = checkNode(child, entity, arguments)) return error;
    }
    return std::nullopt;
  }
  auto index = entity.indexOf(node.key);
  if (!index) return StoreError{"keypath " + node.key + " not found in entity " + entity.name()};
  // Only text attributes can be compared, since evaluation folds text.
  if (entity.attributes()[*index].type != AttributeType::String) {
    return StoreError{"keypath " + node.key + " is not a text attribute"};
  }
  bool wantsList = node.op == Predicate::Operator::In;
  // Indexing relies on check() having matched the argument count to the placeholders first.
  bool isList = std::holds_alternative<std::vector<std::string>>(arguments[node.argument]);
  // IN needs a list and the other operators need text; a mismatch is reported here and not left
  // for evaluation.
  if (wantsList != isList) {
    return StoreError{"argument for " + node.key +
                      (wantsList ? " must be a list" : " must be text")};
  }
  return std::nullopt;
}

bool evaluateNode(const Predicate::Node& node, const EntityDescription& entity,
                  const std::vector<AttributeValue>& values,
                  const std::vector<PredicateArgument>& arguments) {
  switch (node.kind) {
    // And stops at the first false child, Or at the first true one.
    case Predicate::Node::Kind::And:
      for (const auto& child : node.children) {
        if (!evaluateNode(child, entity, values, arguments)) return false;
      }
      return true;
    case Predicate::Node::Kind::Or:
      for (const auto& child : node.children) {
        if (evaluateNode(child, entity, values, arguments)) return true;
      }
      return false;
    case Predicate::Node::Kind::Comparison:
      break;
  }
  // Relies on check() having confirmed that the key exists. A value that is not text, an absent
  // one included, never matches any operator.
  const auto* text = std::get_if<std::string>(&values[*entity.indexOf(node.key)]);
  if (text == nullptr) return false;
  const auto& argument = arguments[node.argument];
  switch (node.op) {
    case Predicate::Operator::Equal:
      // Both sides are folded with the node's options, so those options decide which differences
      // are ignored.
      return foldText(*text, node.options) ==
             foldText(std::get<std::string>(argument), node.options);
    case Predicate::Operator::Contains:
      return containsFolded(*text, std::get<std::string>(argument), node.options);
    case Predicate::Operator::In: {
      // The value is folded once; each candidate is then folded and compared in turn.
      std::string folded = foldText(*text, node.options);
      for (const auto& candidate : std::get<std::vector<std::string>>(argument)) {
        if (foldText(candidate, node.options) == folded) return true;
      }
      return false;
    }
  }
  return false;
}

// Lets the parse cache be searched with a string_view, without building a key string.
struct FormatHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view format) const {
    return std::hash<std::string_view>{}(format);
  }
};

}  // namespace

Result<std::shared_ptr<const Predicate>> Predicate::parse(std::string_view format) {
  // Function-local statics: one cache shared by all threads and guarded by the mutex.
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const Predicate>, FormatHash,
                            std::equal_to<>>
      parsed;
  {
    std::lock_guard lock(mutex);
    // Heterogeneous lookup through FormatHash and equal_to<> finds the string_view without
    // building a std::string.
    if (auto found = parsed.find(format); found != parsed.end()) return found->second;
  }
  // Parsing runs outside the lock, so two threads may parse the same format at once; emplace then
  // keeps the entry that is already stored.
  std::string key(format);
  auto tokens = tokenize(format);
  if (!tokens) return tokens.error();
  Parser parser(std::move(tokens).value());
  auto root = parser.parseAll();
  if (!root) return root.error();
  auto predicate =
      std::make_shared<const Predicate>(key, std::move(root).value(), parser.argumentCount());
  std::lock_guard lock(mutex);
  // Formats are the code's own constants, so the cache stays small; the cap only guards it.
  if (parsed.size() >= 512) parsed.clear();
  parsed.emplace(key, predicate);
  return predicate;
}

std::optional<StoreError> Predicate::check(const EntityDescription& entity,
                                           const std::vector<PredicateArgument>& arguments) const {
  // The count is checked before checkNode, which indexes arguments by placeholder number.
  if (arguments.size() != argumentCount_) {
    return StoreError{"predicate \"" + format_ + "\" takes " + std::to_string(argumentCount_) +
                      " arguments, given " + std::to_string(arguments.size())};
  }
  return checkNode(root_, entity, arguments);
}

bool Predicate::evaluate(const EntityDescription& entity, const std::vector<AttributeValue>& values,
                         const std::vector<PredicateArgument>& arguments) const {
  return evaluateNode(root_, entity, values, arguments);
}

bool containsFolded(std::string_view haystack, std::string_view needle, FoldOptions options) {
  // An empty needle, or one that folds to nothing, matches no text, not every text.
  if (needle.empty()) return false;
  std::string foldedNeedle = foldText(needle, options);
  if (foldedNeedle.empty()) return false;
  return foldText(haystack, options).find(foldedNeedle) != std::string::npos;
}

}  // namespace platform::store
