#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::ui {

// Linear equalities and inequalities over real variables, each at a priority, solved
// incrementally with the Cassowary simplex method: required constraints hold exactly; the others
// are met as far as they can be, a higher priority always before any number of lower ones (the
// objective is kept as symbolic weights, one coefficient per priority). Adding, removing and
// changing a constant each re-solve from the last solution, not from scratch.
class ConstraintSolver {
 public:
  using Variable = std::uint32_t;
  using ConstraintId = std::uint32_t;
  enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };
  static constexpr double requiredPriority = 1000;

  struct Term {
    Variable variable;
    double coefficient;
  };
  // Σ coefficient × variable + constant, compared with 0.
  struct Expression {
    std::vector<Term> terms;
    double constant = 0;
  };

  Variable newVariable();
  // `expression relation 0`. Nothing when it is required and can't hold with the required ones
  // already in (the solver is then as before).
  std::optional<ConstraintId> add(const Expression& expression, Relation relation, double priority);
  void remove(ConstraintId constraint);
  // Gives the constraint's expression a new constant and re-solves by the dual simplex method.
  // False when a required constraint can no longer hold: it is then taken out.
  bool setConstant(ConstraintId constraint, double constant);
  double value(Variable variable) const;
  std::size_t rowCount() const { return rows_.size(); }

 private:
  using Symbol = std::uint32_t;
  enum class Kind : std::uint8_t { external, slack, error, dummy };

  // basic = constant + Σ cells (or, for a new constraint, 0 = constant + Σ cells).
  struct Row {
    double constant = 0;
    std::unordered_map<Symbol, double> cells;

    double coefficient(Symbol symbol) const;
    void add(Symbol symbol, double coefficient);
    void addRow(const Row& row, double factor);
    void negate();
    // From `0 = constant + Σ cells` to `symbol = …`.
    void solveFor(Symbol symbol);
    // From `basic = …` to `symbol = …`.
    void solveFor(Symbol basic, Symbol symbol);
  };

  // A coefficient of the objective: one real number per priority, highest first.
  struct Weight {
    std::vector<std::pair<double, double>> levels;

    void add(double priority, double amount);
    void addScaled(const Weight& other, double factor);
    int sign() const;
    bool isZero() const { return sign() == 0; }
  };
  // Whether a / x < b / y for positive x and y.
  static bool lessRatio(const Weight& a, double x, const Weight& b, double y);

  struct Record {
    Symbol marker = 0;
    Symbol other = 0;
    double markerCoefficient = 1;  // the marker's coefficient in the constraint's own row
    double sign = 1;               // -1 for ≤, whose expression the row negates
    double priority = requiredPriority;
    double constant = 0;
  };

  Symbol newSymbol(Kind kind);
  Kind kind(Symbol symbol) const { return kinds_[symbol]; }
  bool restricted(Symbol symbol) const { return kind(symbol) != Kind::external; }
  bool pivotable(Symbol symbol) const {
    return kind(symbol) == Kind::slack || kind(symbol) == Kind::error;
  }

  Row makeRow(const Expression& expression, Relation relation, double priority, Record& record);
  Symbol chooseSubject(const Row& row, const Record& record) const;
  bool addWithArtificial(Row row, const Record& record);
  void substitute(Symbol symbol, const Row& row);
  void pivot(Symbol leaving, Symbol entering);
  void optimizeObjective();
  void optimizeArtificial(Row& artificial);
  bool dualOptimize();
  // Makes `symbol` basic (if it occurs) and drops its row: the constraint it stood for goes.
  void eliminate(Symbol symbol);
  std::optional<Symbol> leavingRowFor(Symbol symbol) const;
  void dropErrors(const Record& record);
  void shiftMarker(Symbol marker, double amount);

  std::vector<Kind> kinds_{Kind::dummy};  // symbol 0 stands for none
  std::unordered_map<Symbol, Row> rows_;
  std::unordered_map<Symbol, Weight> objective_;
  Row* artificial_ = nullptr;
  std::unordered_map<ConstraintId, Record> records_;
  ConstraintId nextConstraint_ = 1;
};

}  // namespace platform::ui
