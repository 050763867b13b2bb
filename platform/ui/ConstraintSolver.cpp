/*
 * Keeps the tableau in rows_, one row per basic symbol written over parametric symbols, and keeps
 * objective_, a priority-layered weight for each parametric symbol. add builds a row with makeRow
 * and makes one symbol basic, either directly through chooseSubject or through an artificial
 * phase, then optimizeObjective pivots toward the best solution. remove eliminates the
 * constraint's own symbols, and setConstant moves its marker and restores feasibility with
 * dualOptimize. Every pivot goes through substitute, which rewrites all rows, the objective and,
 * during the artificial phase, that phase's objective, so basic symbols never occur on the
 * right-hand side. Ties are broken by the lowest symbol number, so results don't depend on
 * unordered_map iteration order.
 */
#include "platform/ui/ConstraintSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui {
namespace {

// Tolerance for treating a coefficient, constant or weight level as zero; without it, rounding
// residue would leave tiny cells in rows and upset the sign tests below.
constexpr double epsilon = 1e-8;

bool nearZero(double value) { return std::fabs(value) < epsilon; }

}  // namespace

// --- Rows ---

double ConstraintSolver::Row::coefficient(Symbol symbol) const {
  auto found = cells.find(symbol);
  // An absent cell counts as coefficient 0, which callers read as the symbol not occurring in the
  // row.
  return found == cells.end() ? 0 : found->second;
}

void ConstraintSolver::Row::add(Symbol symbol, double coefficient) {
  // Merges into an existing cell and drops the cell when the sum cancels. For example, adding -2
  // to a cell holding 2 removes the symbol, so a present cell always has a coefficient that isn't
  // near zero.
  auto [cell, inserted] = cells.try_emplace(symbol, coefficient);
  if (!inserted) cell->second += coefficient;
  if (nearZero(cell->second)) cells.erase(cell);
}

// Adds factor times another row, constant included; this is how a basic symbol's row is
// substituted for that symbol.
void ConstraintSolver::Row::addRow(const Row& row, double factor) {
  constant += row.constant * factor;
  for (const auto& [symbol, coefficient] : row.cells) add(symbol, coefficient * factor);
}

void ConstraintSolver::Row::negate() {
  constant = -constant;
  for (auto& cell : cells) cell.second = -cell.second;
}

// Solving 0 = c + a·s + rest for s gives s = -(c + rest)/a, so the constant and every remaining
// cell are scaled by -1/a; for example, 0 = 4 + 2x - y solved for y gives y = 4 + 2x. at throws
// std::out_of_range when the symbol isn't in the row.
void ConstraintSolver::Row::solveFor(Symbol symbol) {
  double factor = -1 / cells.at(symbol);
  cells.erase(symbol);
  constant *= factor;
  for (auto& cell : cells) cell.second *= factor;
}

void ConstraintSolver::Row::solveFor(Symbol basic, Symbol symbol) {
  // Putting the old basic symbol into the row with coefficient -1 turns `basic = …` into `0 = … -
  // basic`, which the one-symbol form then solves.
  add(basic, -1);
  solveFor(symbol);
}

// --- Symbolic weights ---

void ConstraintSolver::Weight::add(double priority, double amount) {
  // levels stays sorted by descending priority: the first level at or below the new priority is
  // where the amount merges or goes in front. For example, adding at 500 to levels 1000 and 250
  // inserts it between them.
  auto at = std::find_if(levels.begin(), levels.end(),
                         [&](const auto& level) { return level.first <= priority; });
  if (at != levels.end() && at->first == priority) {
    at->second += amount;
    // A level that cancels is dropped and a near-zero amount is never inserted, so only
    // significant levels remain.
    if (nearZero(at->second)) levels.erase(at);
  } else if (!nearZero(amount)) {
    levels.insert(at, {priority, amount});
  }
}

void ConstraintSolver::Weight::addScaled(const Weight& other, double factor) {
  for (const auto& [priority, amount] : other.levels) add(priority, amount * factor);
}

// The highest-priority level that isn't near zero decides the sign, so any amount at a higher
// priority outweighs any amount at lower ones.
int ConstraintSolver::Weight::sign() const {
  for (const auto& level : levels) {
    if (level.second > epsilon) return 1;
    if (level.second < -epsilon) return -1;
  }
  return 0;
}

// Compares a/x with b/y by the sign of their difference, level by level; x and y must be nonzero.
bool ConstraintSolver::lessRatio(const Weight& a, double x, const Weight& b, double y) {
  Weight difference;
  difference.addScaled(a, 1 / x);
  difference.addScaled(b, -1 / y);
  return difference.sign() < 0;
}

// --- Symbols and rows of new constraints ---

ConstraintSolver::Variable ConstraintSolver::newVariable() { return newSymbol(Kind::external); }

// A symbol is its index in kinds_; index 0 is taken by the "none" entry, so real symbols start at
// 1.
ConstraintSolver::Symbol ConstraintSolver::newSymbol(Kind kind) {
  kinds_.push_back(kind);
  return static_cast<Symbol>(kinds_.size() - 1);
}

// Writes the constraint as 0 = constant + Σ cells over parametric symbols only: any term whose
// variable is already basic is replaced by that variable's row. A ≤ is multiplied by -1
// (record.sign) so that it reads as ≥.
ConstraintSolver::Row ConstraintSolver::makeRow(const Expression& expression, Relation relation,
                                                double priority, Record& record) {
  record.sign = relation == Relation::lessThanOrEqual ? -1 : 1;
  record.priority = priority;
  record.constant = expression.constant;
  Row row;
  row.constant = record.sign * expression.constant;
  for (const auto& term : expression.terms) {
    auto basic = rows_.find(term.variable);
    if (basic != rows_.end()) {
      row.addRow(basic->second, record.sign * term.coefficient);
    } else {
      row.add(term.variable, record.sign * term.coefficient);
    }
  }
  bool required = priority >= requiredPriority;
  if (relation != Relation::equal) {
    // expression - slack = 0, slack ≥ 0; an error term lets an optional one give way.
    record.marker = newSymbol(Kind::slack);
    record.markerCoefficient = -1;
    row.add(record.marker, -1);
    if (!required) {
      // The error symbol enters the objective with weight 1 at the constraint's priority, so
      // minimising the objective pushes the violation toward 0.
      record.other = newSymbol(Kind::error);
      row.add(record.other, 1);
      objective_[record.other].add(priority, 1);
    }
  } else if (required) {
    // A required equality gets a dummy marker, which is never pivoted on and gives remove and
    // setConstant a symbol for the constraint.
    record.marker = newSymbol(Kind::dummy);
    record.markerCoefficient = 1;
    row.add(record.marker, 1);
  } else {
    // expression = plus - minus, both errors.
    record.marker = newSymbol(Kind::error);
    record.other = newSymbol(Kind::error);
    record.markerCoefficient = -1;
    row.add(record.marker, -1);
    row.add(record.other, 1);
    objective_[record.marker].add(priority, 1);
    objective_[record.other].add(priority, 1);
  }
  // With the constant non-negative, solving for a symbol whose coefficient is negative gives it a
  // non-negative value, which chooseSubject relies on.
  if (row.constant < 0) row.negate();
  return row;
}

ConstraintSolver::Symbol ConstraintSolver::chooseSubject(const Row& row,
                                                         const Record& record) const {
  // Prefers the lowest-numbered external variable, since an unrestricted variable can take any
  // value. Otherwise it takes the constraint's own slack or error symbol, and only when its
  // coefficient is negative so it comes out non-negative. 0 means neither fits.
  Symbol external = 0;
  for (const auto& cell : row.cells) {
    if (kind(cell.first) == Kind::external && (external == 0 || cell.first < external)) {
      external = cell.first;
    }
  }
  if (external != 0) return external;
  for (Symbol own : {record.marker, record.other}) {
    if (own != 0 && pivotable(own) && row.coefficient(own) < 0) return own;
  }
  return 0;
}

// --- Adding and removing ---

std::optional<ConstraintSolver::ConstraintId> ConstraintSolver::add(const Expression& expression,
                                                                    Relation relation,
                                                                    double priority) {
  Record record;
  Row row = makeRow(expression, relation, priority, record);
  Symbol subject = chooseSubject(row, record);
  bool onlyDummies = std::all_of(row.cells.begin(), row.cells.end(),
                                 [&](const auto& cell) { return kind(cell.first) == Kind::dummy; });
  if (subject == 0 && onlyDummies) {
    // Implied by the constraints in already, or contrary to them.
    if (!nearZero(row.constant)) return std::nullopt;
    // When the constant is zero, the dummy marker is made basic, so the constraint still owns a
    // row that remove can find.
    subject = record.marker;
  }
  if (subject != 0) {
    // The count check skips the solve when the subject doesn't occur in the row.
    if (row.cells.count(subject) != 0) {
      row.solveFor(subject);
      substitute(subject, row);
      rows_[subject] = std::move(row);
    }
  } else if (!addWithArtificial(std::move(row), record)) {
    optimizeObjective();
    return std::nullopt;
  }
  // Ids count up from 1 and are not reused.
  ConstraintId id = nextConstraint_++;
  records_[id] = record;
  optimizeObjective();
  return id;
}

bool ConstraintSolver::addWithArtificial(Row row, const Record& record) {
  // Minimise an artificial variable standing for the row; the constraint can hold if it reaches 0.
  Symbol artificial = newSymbol(Kind::slack);
  rows_[artificial] = row;
  // The artificial symbol equals the row's value; the copy serves as the phase's objective, and
  // substitute keeps it in step through artificial_.
  Row objective = row;
  optimizeArtificial(objective);
  // Near zero means the artificial could be driven to 0, so the row's expression can be made 0
  // with every restricted symbol non-negative.
  bool satisfiable = nearZero(objective.constant);
  if (!satisfiable) {
    // Take the constraint out again: its own symbols go with the artificial row.
    rows_.erase(artificial);
    eliminate(record.marker);
    return false;
  }
  // A still-basic artificial row got the same substitutions as the objective copy, so its constant
  // is near 0 and pivoting any symbol in keeps the solution; the lowest non-dummy symbol is taken.
  // A row of dummies alone is simply dropped.
  auto basic = rows_.find(artificial);
  if (basic != rows_.end()) {
    Row artificialRow = std::move(basic->second);
    rows_.erase(basic);
    Symbol entering = 0;
    for (const auto& cell : artificialRow.cells) {
      if (kind(cell.first) != Kind::dummy && (entering == 0 || cell.first < entering)) {
        entering = cell.first;
      }
    }
    if (entering != 0) {
      artificialRow.solveFor(artificial, entering);
      substitute(entering, artificialRow);
      rows_[entering] = std::move(artificialRow);
    }
  }
  // Whichever path was taken, the artificial is struck from every row and from the objective.
  for (auto& entry : rows_) entry.second.cells.erase(artificial);
  objective_.erase(artificial);
  return true;
}

// Unknown ids are ignored. The error weights leave the objective first, while the error symbols
// are still in the tableau; then each of the constraint's symbols is eliminated.
void ConstraintSolver::remove(ConstraintId constraint) {
  auto found = records_.find(constraint);
  if (found == records_.end()) return;
  Record record = found->second;
  records_.erase(found);
  dropErrors(record);
  eliminate(record.marker);
  if (record.other != 0) eliminate(record.other);
  optimizeObjective();
}

void ConstraintSolver::dropErrors(const Record& record) {
  // substitute spread a basic error symbol's weight over its row's cells, so that same spread is
  // subtracted; a parametric error symbol's weight is subtracted directly. Weights that fall to
  // zero are erased.
  for (Symbol symbol : {record.marker, record.other}) {
    if (symbol == 0 || kind(symbol) != Kind::error) continue;
    auto basic = rows_.find(symbol);
    if (basic != rows_.end()) {
      for (const auto& [cell, coefficient] : basic->second.cells) {
        objective_[cell].add(record.priority, -coefficient);
        if (objective_[cell].isZero()) objective_.erase(cell);
      }
    } else {
      objective_[symbol].add(record.priority, -1);
      if (objective_[symbol].isZero()) objective_.erase(symbol);
    }
  }
}

void ConstraintSolver::eliminate(Symbol symbol) {
  // A parametric symbol is pivoted into the basis first, so dropping its row takes the constraint
  // out. A symbol found in no row has no leaving row and is only struck from the rest.
  if (rows_.count(symbol) == 0) {
    if (auto leaving = leavingRowFor(symbol)) pivot(*leaving, symbol);
  }
  rows_.erase(symbol);
  objective_.erase(symbol);
  for (auto& entry : rows_) entry.second.cells.erase(symbol);
}

std::optional<ConstraintSolver::Symbol> ConstraintSolver::leavingRowFor(Symbol symbol) const {
  // Keep the other rows feasible: a restricted row where the symbol lowers it, by the tightest
  // ratio; else a restricted one where it raises it; else any.
  std::optional<Symbol> lowering, raising, unrestricted;
  double lowest = std::numeric_limits<double>::max(), lowestRaising = lowest;
  for (const auto& [basic, row] : rows_) {
    double coefficient = row.coefficient(symbol);
    if (coefficient == 0) continue;
    if (!restricted(basic)) {
      unrestricted = basic;
    } else if (coefficient < 0) {
      // This ratio is how far the symbol can grow before the row reaches 0; for example, constant
      // 6 with coefficient -2 gives 3.
      double ratio = -row.constant / coefficient;
      if (ratio < lowest || (ratio == lowest && basic < *lowering))
        lowest = ratio, lowering = basic;
    } else {
      double ratio = row.constant / coefficient;
      if (ratio < lowestRaising || (ratio == lowestRaising && basic < *raising)) {
        lowestRaising = ratio, raising = basic;
      }
    }
  }
  if (lowering) return lowering;
  if (raising) return raising;
  return unrestricted;
}

// --- Constants ---

bool ConstraintSolver::setConstant(ConstraintId constraint, double constant) {
  auto found = records_.find(constraint);
  if (found == records_.end()) return false;
  Record& record = found->second;
  double old = record.constant;
  // Example: x - 10 ≥ 0 (sign 1, slack marker coefficient -1) changed to x - 20 ≥ 0 gives shift =
  // (−20 − (−10)) / −1 = 10. If x = 10 + s is basic, shiftMarker raises its constant to 20.
  double shift = record.sign * (constant - old) / record.markerCoefficient;
  if (nearZero(shift)) {
    record.constant = constant;
    return true;
  }
  // The new constant is the old one with the marker moved by `shift`.
  Symbol marker = record.marker;
  shiftMarker(marker, shift);
  // The shift may leave restricted rows negative, and the dual simplex pivots them back. On
  // failure the shift is undone, the tableau is re-solved and the constraint removed, so false
  // leaves it out entirely.
  if (dualOptimize()) {
    record.constant = constant;
    return true;
  }
  shiftMarker(marker, -shift);
  dualOptimize();
  remove(constraint);
  return false;
}

void ConstraintSolver::shiftMarker(Symbol marker, double amount) {
  // Both branches rewrite the tableau for the moved marker, taking the old marker as the new one
  // plus amount.
  for (auto& [basic, row] : rows_) {
    if (basic == marker) {
      row.constant -= amount;
    } else {
      double coefficient = row.coefficient(marker);
      if (coefficient != 0) row.constant += coefficient * amount;
    }
  }
}

// --- Simplex steps ---

void ConstraintSolver::substitute(Symbol symbol, const Row& row) {
  // Clears the symbol from every row by adding its defining row, scaled by the symbol's
  // coefficient there.
  for (auto& entry : rows_) {
    auto cell = entry.second.cells.find(symbol);
    if (cell == entry.second.cells.end()) continue;
    double coefficient = cell->second;
    entry.second.cells.erase(cell);
    entry.second.addRow(row, coefficient);
  }
  auto weight = objective_.find(symbol);
  if (weight != objective_.end()) {
    // The symbol's weight moves onto the row's cells, scaled by each cell's coefficient; the row's
    // constant has no place in the objective.
    Weight factor = std::move(weight->second);
    objective_.erase(weight);
    for (const auto& [cell, coefficient] : row.cells) {
      Weight& target = objective_[cell];
      target.addScaled(factor, coefficient);
      if (target.isZero()) objective_.erase(cell);
    }
  }
  // During the artificial phase, that phase's objective row is rewritten too.
  if (artificial_ != nullptr) {
    double coefficient = artificial_->coefficient(symbol);
    if (coefficient != 0) {
      artificial_->cells.erase(symbol);
      artificial_->addRow(row, coefficient);
    }
  }
}

void ConstraintSolver::pivot(Symbol leaving, Symbol entering) {
  // at throws when leaving isn't basic.
  Row row = std::move(rows_.at(leaving));
  rows_.erase(leaving);
  row.solveFor(leaving, entering);
  substitute(entering, row);
  rows_[entering] = std::move(row);
}

namespace {

// The basic row to leave when `entering` grows: the restricted one that reaches 0 first.
template <typename Rows, typename Restricted>
std::optional<std::uint32_t> ratioTest(const Rows& rows, std::uint32_t entering,
                                       Restricted restricted) {
  // Only rows where the entering symbol's coefficient is clearly negative reach 0 as it grows. The
  // smallest constant/|coefficient| wins within epsilon, and ties go to the lowest basic symbol.
  std::optional<std::uint32_t> leaving;
  double best = std::numeric_limits<double>::max();
  for (const auto& [basic, row] : rows) {
    if (!restricted(basic)) continue;
    double coefficient = row.coefficient(entering);
    if (coefficient >= -epsilon) continue;
    double ratio = -row.constant / coefficient;
    if (ratio < best - epsilon || (std::fabs(ratio - best) <= epsilon && basic < *leaving)) {
      best = ratio;
      leaving = basic;
    }
  }
  return leaving;
}

}  // namespace

void ConstraintSolver::optimizeObjective() {
  auto isRestricted = [this](Symbol symbol) { return restricted(symbol); };
  for (;;) {
    Symbol entering = 0;
    for (const auto& [symbol, weight] : objective_) {
      // Takes the lowest pivotable symbol with a negative weight, since growing it lowers the
      // objective at the highest priority that differs. When none is left, the objective is
      // optimal.
      if (pivotable(symbol) && weight.sign() < 0 && (entering == 0 || symbol < entering)) {
        entering = symbol;
      }
    }
    if (entering == 0) return;
    auto leaving = ratioTest(rows_, entering, isRestricted);
    // When no restricted row bounds the entering symbol, the loop stops instead of pivoting.
    if (!leaving) return;
    pivot(*leaving, entering);
  }
}

void ConstraintSolver::optimizeArtificial(Row& artificial) {
  // artificial_ lets substitute update the phase's objective during pivots. It is cleared before
  // returning, so later pivots don't touch the caller's row.
  artificial_ = &artificial;
  auto isRestricted = [this](Symbol symbol) { return restricted(symbol); };
  for (;;) {
    Symbol entering = 0;
    for (const auto& [symbol, coefficient] : artificial.cells) {
      if (pivotable(symbol) && coefficient < -epsilon && (entering == 0 || symbol < entering)) {
        entering = symbol;
      }
    }
    if (entering == 0) break;
    auto leaving = ratioTest(rows_, entering, isRestricted);
    if (!leaving) break;
    pivot(*leaving, entering);
  }
  artificial_ = nullptr;
}

bool ConstraintSolver::dualOptimize() {
  for (;;) {
    Symbol leaving = 0;
    for (const auto& [basic, row] : rows_) {
      // A basic dummy with a nonzero value is a required equality that no longer holds, and no
      // pivot can change it.
      if (kind(basic) == Kind::dummy && !nearZero(row.constant)) return false;
      // The lowest pivotable basic symbol with a negative value leaves.
      if (pivotable(basic) && row.constant < -epsilon && (leaving == 0 || basic < leaving)) {
        leaving = basic;
      }
    }
    if (leaving == 0) return true;
    const Row& row = rows_.at(leaving);
    Symbol entering = 0;
    double enteringCoefficient = 0;
    const Weight none;
    for (const auto& [symbol, coefficient] : row.cells) {
      // Candidates need positive coefficients, so that growing them raises the leaving row. Among
      // them, the smallest weight/coefficient ratio keeps the objective optimal; ties go to the
      // lowest symbol, and a symbol without a weight counts as zero.
      if (!pivotable(symbol) || coefficient <= epsilon) continue;
      auto weight = objective_.find(symbol);
      const Weight& candidate = weight == objective_.end() ? none : weight->second;
      if (entering == 0) {
        entering = symbol, enteringCoefficient = coefficient;
        continue;
      }
      auto best = objective_.find(entering);
      const Weight& current = best == objective_.end() ? none : best->second;
      if (lessRatio(candidate, coefficient, current, enteringCoefficient) ||
          (!lessRatio(current, enteringCoefficient, candidate, coefficient) && symbol < entering)) {
        entering = symbol, enteringCoefficient = coefficient;
      }
    }
    // No positive coefficient means the row can't be raised to 0, so feasibility can't be
    // restored.
    if (entering == 0) return false;
    pivot(leaving, entering);
  }
}

double ConstraintSolver::value(Variable variable) const {
  // A parametric variable sits at 0, so only basic variables can have nonzero values.
  auto basic = rows_.find(variable);
  return basic == rows_.end() ? 0 : basic->second.constant;
}

}  // namespace platform::ui
