/*
 * Drives the constraint solver directly and checks variable values against hand-computed ones. An
 * expression is a list of variable and coefficient terms plus a constant, compared with zero by
 * the given relation, so pin(a, 10) with equal means a = 10. Each constraint carries a priority.
 * The solver refuses required constraints that can't hold, and a higher priority wins outright
 * over any number of weaker ones. Constants can be changed and constraints removed after adding,
 * and values can be read back at any point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ConstraintSolver.h"

namespace platform::ui {
namespace {

using Solver = ConstraintSolver;
using R = Solver::Relation;
constexpr double required = Solver::requiredPriority;

// Three variables a, b, c; each case adds constraints, may change them, and expects values.
struct SolverCase {
  std::string name;
  std::function<void(Solver&, const std::vector<Solver::Variable>&)> build;
  // expected may list fewer than three values; only those variables are checked.
  std::vector<double> expected;
  friend void PrintTo(const SolverCase& c, std::ostream* out) { *out << c.name; }
};

class SolverSystems : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverSystems, SolveToHandComputedValues) {
  Solver solver;
  // Each case gets three fresh variables, passed to build in order as v[0], v[1] and v[2].
  std::vector<Solver::Variable> v{solver.newVariable(), solver.newVariable(), solver.newVariable()};
  GetParam().build(solver, v);
  for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
    EXPECT_NEAR(solver.value(v[i]), GetParam().expected[i], 1e-6) << "variable " << i;
  }
}

// a - b + k
Solver::Expression difference(Solver::Variable a, Solver::Variable b, double k) {
  // Terms are variable and coefficient pairs, so this is 1 x a - 1 x b, with k as the constant.
  return {{{a, 1}, {b, -1}}, k};
}
// The constant is -value, so comparing a - value with zero reads as comparing a with value.
Solver::Expression pin(Solver::Variable a, double value) { return {{{a, 1}}, -value}; }

INSTANTIATE_TEST_SUITE_P(
    Systems, SolverSystems,
    ::testing::Values(
        SolverCase{"pins",
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 10), R::equal, required);
                     s.add(pin(v[1], -3.5), R::equal, required);
                   },
                   {10, -3.5}},
        SolverCase{"equalWidthsSplitARow",
                   // a + b = 300 - 10, a = b.
                   [](Solver& s, auto v) {
                     // a + b - 290 = 0 together with a - b = 0 gives 2a = 290.
                     s.add({{{v[0], 1}, {v[1], 1}}, -290}, R::equal, required);
                     s.add(difference(v[0], v[1], 0), R::equal, required);
                   },
                   {145, 145}},
        SolverCase{"requiredInequalityBeatsAWeakerWish",
                   // a ≤ 100 required; a = 150 at 750.
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 100), R::lessThanOrEqual, required);
                     s.add(pin(v[0], 150), R::equal, 750);
                   },
                   {100}},
        SolverCase{"higherPriorityWinsWhateverTheDistance",
                   // a = 0 at 251, a = 1000 at 250 (twice): 251 wins outright.
                   [](Solver& s, auto v) {
                     // Two weaker constraints asking for 1000 don't add up against one at 251:
                     // priorities rank, they don't weigh.
                     s.add(pin(v[0], 1000), R::equal, 250);
                     s.add(pin(v[0], 1000), R::equal, 250);
                     s.add(pin(v[0], 0), R::equal, 251);
                   },
                   {0}},
        SolverCase{"greaterOrEqualWithPriorities",
                   // b ≥ a + 20 required, a = 50 at 500, b = 60 at 250: b gives way.
                   [](Solver& s, auto v) {
                     // difference(b, a, -20) >= 0 reads b - a - 20 >= 0, so with a at 50 the floor
                     // for b is 70.
                     s.add(difference(v[1], v[0], -20), R::greaterThanOrEqual, required);
                     s.add(pin(v[0], 50), R::equal, 500);
                     s.add(pin(v[1], 60), R::equal, 250);
                   },
                   {50, 70}},
        SolverCase{"chain",
                   // a = 8, b = a + 12, c = 2b - 4.
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 8), R::equal, required);
                     s.add(difference(v[1], v[0], -12), R::equal, required);
                     // c - 2b + 4 = 0, so c = 2 x 20 - 4 = 36.
                     s.add({{{v[2], 1}, {v[1], -2}}, 4}, R::equal, required);
                   },
                   {8, 20, 36}},
        SolverCase{"constantChanged",
                   // The chain's pin moves to 30: b = 42, c = 80.
                   [](Solver& s, auto v) {
                     auto first = s.add(pin(v[0], 8), R::equal, required);
                     s.add(difference(v[1], v[0], -12), R::equal, required);
                     s.add({{{v[2], 1}, {v[1], -2}}, 4}, R::equal, required);
                     // setConstant replaces the constant rather than adding to it: -30 makes the
                     // pin a = 30.
                     EXPECT_TRUE(s.setConstant(*first, -30));
                   },
                   {30, 42, 80}},
        SolverCase{"inequalityConstantChanged",
                   // a ≥ 10 pushes a wish of a = 5 up, then lets go after the bound moves to 0.
                   [](Solver& s, auto v) {
                     auto bound = s.add(pin(v[0], 10), R::greaterThanOrEqual, required);
                     s.add(pin(v[0], 5), R::equal, 500);
                     // Values can be read in the middle of building: the required floor already
                     // overrides the 500 wish.
                     EXPECT_NEAR(s.value(v[0]), 10, 1e-9);
                     EXPECT_TRUE(s.setConstant(*bound, 0));
                   },
                   {5}},
        SolverCase{"optionalConstantChanged",
                   [](Solver& s, auto v) {
                     auto wish = s.add(pin(v[0], 5), R::equal, 500);
                     s.add(pin(v[0], 100), R::lessThanOrEqual, required);
                     // -250 makes the wish a = 250, which the required a <= 100 caps at 100.
                     EXPECT_TRUE(s.setConstant(*wish, -250));
                   },
                   {100}},
        SolverCase{"deactivated",
                   // Removing a = 40 leaves the weaker a = 10.
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 10), R::equal, 250);
                     auto strong = s.add(pin(v[0], 40), R::equal, required);
                     s.add(difference(v[1], v[0], 0), R::equal, required);
                     // After the removal b follows a down to the weaker 10, since b = a is still
                     // required.
                     s.remove(*strong);
                   },
                   {10, 10}},
        SolverCase{"inequalityDeactivated",
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 10), R::equal, 250);
                     auto floor = s.add(pin(v[0], 40), R::greaterThanOrEqual, required);
                     EXPECT_NEAR(s.value(v[0]), 40, 1e-9);
                     s.remove(*floor);
                   },
                   {10}},
        SolverCase{"requiredConflictRefused",
                   // a = 10 and a = 20, both required: the second is refused, the first holds.
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 10), R::equal, required);
                     // A refused add returns a value that tests false.
                     EXPECT_FALSE(s.add(pin(v[0], 20), R::equal, required));
                     s.add(difference(v[1], v[0], -1), R::equal, required);
                   },
                   {10, 11}},
        SolverCase{"requiredConflictRefusedThroughAChain",
                   // a = 0, b = a + 10, b ≤ 5: the bound is refused.
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 0), R::equal, required);
                     s.add(difference(v[1], v[0], -10), R::equal, required);
                     // b is already 10 through the chain, so b <= 5 is refused and the earlier
                     // values stand.
                     EXPECT_FALSE(s.add(pin(v[1], 5), R::lessThanOrEqual, required));
                   },
                   {0, 10}},
        SolverCase{"constantChangeIntoConflictTakesItOut",
                   // a ≤ 50 required and a = 30 required; moving the pin to 80 can't hold.
                   [](Solver& s, auto v) {
                     s.add(pin(v[0], 50), R::lessThanOrEqual, required);
                     auto at = s.add(pin(v[0], 30), R::equal, required);
                     s.add(pin(v[0], 45), R::equal, 1);
                     // A refused change takes the constraint out rather than keeping its old
                     // constant: a moves from 30 to the priority-1 wish of 45, under the 50 cap.
                     EXPECT_FALSE(s.setConstant(*at, -80));
                   },
                   {45}}));

// Two hundred consecutive constant changes on one solver must each be accepted, and the values
// must stay within 1e-6 of exact without drift building up.
TEST(ConstraintSolver, ManyConstantChangesStayExact) {
  Solver solver;
  auto a = solver.newVariable(), b = solver.newVariable();
  auto top = solver.add(pin(a, 0), R::equal, required);
  solver.add(difference(b, a, -64), R::greaterThanOrEqual, required);
  solver.add(pin(b, 100), R::equal, 500);
  for (int step = 0; step < 200; ++step) {
    // at cycles through 0 to 149. Step 2 gives 74, so b = 74 + 64 = 138; step 5 gives 35, and b
    // stays at its 100 wish.
    double at = (step * 37) % 150;
    ASSERT_TRUE(solver.setConstant(*top, -at));
    EXPECT_NEAR(solver.value(a), at, 1e-6);
    EXPECT_NEAR(solver.value(b), std::max(100.0, at + 64), 1e-6) << "step " << step;
  }
}

}  // namespace
}  // namespace platform::ui
