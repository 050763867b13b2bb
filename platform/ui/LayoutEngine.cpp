/*
 * Keeps one layout engine per root view and feeds it what views report. Two global counters mark
 * when the set of constraints and views (structure) changed, or when frames, content sizes and
 * constants (inputs) changed, and each engine compares them with what it last saw. layOut finds
 * the root, makes its engine on first use and calls update. update rebuilds the solver's
 * constraints when the structure moved on, then in up to four rounds pushes current frames,
 * content sizes and constants into the solver and writes the solved frames back. Side tables keyed
 * by view address record which engine a view takes part in and its content priorities.
 */
#include "platform/ui/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Console.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
namespace {

using Solver = ConstraintSolver;
using Attribute = NSLayoutConstraint::Attribute;

// Bumped by structureChanged and inputsChanged. They start at 1 while an engine's seen values
// start at 0, so a new engine always makes a full first pass, and update forces a refresh by
// setting a seen value back to 0.
std::uint64_t structureGeneration = 1;
std::uint64_t inputsGeneration = 1;
// True only while applyFrames writes the solution, so inputsChanged ignores any report made while
// the engine sets frames itself.
bool applying = false;

// Views taking part in an engine, by address: the engine and whether it places the view. Kept
// beside the views (main queue only); never destroyed, so no order of static destruction matters.
struct Participation {
  // The engine that last took the view in; another engine dropping the view leaves this entry
  // alone.
  const LayoutEngine* owner = nullptr;
  // True only for a view placed by constraints that also has a superview in the engine;
  // contentChanged acts on these.
  bool placed = false;
};
std::unordered_map<const UIView*, Participation>& participants() {
  static auto* table = new std::unordered_map<const UIView*, Participation>;
  return *table;
}
// One engine per root view, made by layOut on first use and dropped when that view moves or is
// destroyed.
std::unordered_map<const UIView*, std::unique_ptr<LayoutEngine>>& engines() {
  static auto* table = new std::unordered_map<const UIView*, std::unique_ptr<LayoutEngine>>;
  return *table;
}
// Hugging and compression resistance, horizontal then vertical, where set.
std::unordered_map<const UIView*, std::array<float, 4>>& contentPriorities() {
  static auto* table = new std::unordered_map<const UIView*, std::array<float, 4>>;
  return *table;
}
// Indexes 0 and 1 are horizontal hugging and resistance, 2 and 3 vertical: 250, 750, 250, 750.
constexpr std::array<float, 4> defaultContentPriorities{
    layoutPriority::defaultLow, layoutPriority::defaultHigh, layoutPriority::defaultLow,
    layoutPriority::defaultHigh};

// Views never set read the defaults without adding an entry.
float contentPriority(const UIView& view, std::size_t index) {
  auto found = contentPriorities().find(&view);
  return (found == contentPriorities().end() ? defaultContentPriorities : found->second)[index];
}

void setContentPriority(UIView& view, std::size_t index, float priority) {
  // A first setter copies in the defaults. Setting a priority to the value it already has asks for
  // nothing; otherwise the structure generation moves on, since refreshStructure rebuilds the
  // constraints of a view whose priorities differ from those it used.
  auto [it, added] = contentPriorities().try_emplace(&view, defaultContentPriorities);
  if (it->second[index] == priority) return;
  it->second[index] = priority;
  LayoutEngine::structureChanged();
  view.setNeedsLayout();
}

// Hugging sits at this index and resistance one above it, so vertical resistance is 2 + 1 = 3.
std::size_t axisIndex(LayoutAxis axis) { return axis == LayoutAxis::horizontal ? 0 : 2; }

// The content size constraints work with at `width` (0: as wide as it likes): one line of a
// label, or its text wrapped at that width; a text field's text or placeholder with its padding.
CGSize contentSize(const UIView& view, double width) {
  if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
    CGSize whole = label->sizeThatFits({0, 0});
    // A label keeps its one-line width and only its height follows the given width. Example: a
    // label 200 wide on one line, framed 120 wide, reports width 200 with the height it wraps to
    // at 120; at width 0, or at 200 or more, it reports the one-line size.
    if (label->numberOfLines() == 1 || width <= 0 || width >= whole.width) return whole;
    return {whole.width, label->sizeThatFits({width, 0}).height};
  }
  if (const auto* field = dynamic_cast<const UITextField*>(&view)) {
    UIFont font = field->font().value_or(UIFont::systemFont(UITextField::defaultFontSize));
    const TextMetrics& metrics = textMetrics();
    double textWidth = std::max(metrics.width(field->text().value_or(""), font),
                                metrics.width(field->placeholder().value_or(""), font));
    // A bordered field adds 7 on each side. Example: text 50.3 wide with line height 17.2 gives
    // width ceil(64.3) = 65 and height 18 + 14 - 2 = 30; borderless, the height is 18 - 2 = 16.
    double padding = field->borderStyle() == UITextField::BorderStyle::none ? 0 : 7;
    // Left and right views add their current frame widths.
    for (const auto* side : {&field->leftView(), &field->rightView()}) {
      if (*side) textWidth += (*side)->frame().size.width;
    }
    return {std::ceil(textWidth + 2 * padding),
            std::ceil(metrics.lineHeight(font)) + 2 * padding - 2};
  }
  return view.intrinsicContentSize();
}

// Where nothing else decides, a placed view keeps its size before its place.
constexpr double positionStay = 0.5;
constexpr double sizeStay = 0.75;
// update stops after this many passes even when a wrapped width is still changing.
constexpr int settleRounds = 4;

const UIView* rootOf(const UIView* view) {
  while (auto parent = view->superview()) view = parent.get();
  return view;
}

// Whether constraints can move the view: it, or a superview below the root, is placed by them.
bool movable(const UIView* view, const UIView& root) {
  for (; view != nullptr && view != &root; view = view->superview().get()) {
    if (!view->translatesAutoresizingMaskIntoConstraints()) return true;
  }
  return false;
}

// Rounds solved values to six decimals so solver noise stays out of frames.
double rounded(double value) { return std::round(value * 1e6) / 1e6; }

// Values closer than 1e-7 count as equal throughout the engine.
bool differs(double a, double b) { return std::fabs(a - b) > 1e-7; }

// Class name, then the shown text in quotes or, when there is none, a nonzero tag as #tag.
std::string describe(const UIView& view) {
  std::string text = std::string(view.className());
  if (auto shown = view.displayedText(); shown && !shown->empty()) {
    text += " \"" + *shown + "\"";
  } else if (view.tag() != 0) {
    text += " #" + std::to_string(view.tag());
  }
  return text;
}

const char* attributeName(Attribute attribute) {
  switch (attribute) {
    case Attribute::left:
      return "left";
    case Attribute::right:
      return "right";
    case Attribute::top:
      return "top";
    case Attribute::bottom:
      return "bottom";
    case Attribute::leading:
      return "leading";
    case Attribute::trailing:
      return "trailing";
    case Attribute::width:
      return "width";
    case Attribute::height:
      return "height";
    case Attribute::centerX:
      return "centerX";
    case Attribute::centerY:
      return "centerY";
    case Attribute::notAnAttribute:
      break;
  }
  return "none";
}

std::string formatNumber(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

float contentHuggingPriority(const UIView& view, LayoutAxis axis) {
  return contentPriority(view, axisIndex(axis));
}

void setContentHuggingPriority(UIView& view, float priority, LayoutAxis axis) {
  setContentPriority(view, axisIndex(axis), priority);
}

float contentCompressionResistancePriority(const UIView& view, LayoutAxis axis) {
  return contentPriority(view, axisIndex(axis) + 1);
}

void setContentCompressionResistancePriority(UIView& view, float priority, LayoutAxis axis) {
  setContentPriority(view, axisIndex(axis) + 1, priority);
}

// --- What the views tell ---

void LayoutEngine::structureChanged() { ++structureGeneration; }

void LayoutEngine::inputsChanged() {
  if (!applying) ++inputsGeneration;
}

void LayoutEngine::frameChanged(const UIView& view) {
  // Only views that an engine took in bump the inputs; the empty check skips the lookup when no
  // engine holds views.
  if (!participants().empty() && participants().count(&view) != 0) inputsChanged();
}

void LayoutEngine::contentChanged(UIView& view) {
  auto found = participants().find(&view);
  // A placed view's content size feeds its own size constraints, so the inputs move on and its
  // superview is marked for layout.
  if (found != participants().end() && found->second.placed) {
    inputsChanged();
    if (auto parent = view.superview()) parent->setNeedsLayout();
  } else if (auto parent = view.superview()) {
    // A button's label and image make the button's size.
    auto holder = participants().find(parent.get());
    // A view not placed itself passes the change to a placed superview, one level up only.
    if (holder != participants().end() && holder->second.placed) contentChanged(*parent);
  }
}

void LayoutEngine::viewMoved(const UIView& view) {
  // A view that was a root may no longer be one. Its engine goes, and that engine's destructor
  // gives up the participant entries it owns; the next layOut builds an engine for whatever root
  // the view has now.
  engines().erase(&view);
  structureChanged();
}

void LayoutEngine::viewDestroyed(const UIView& view) {
  engines().erase(&view);
  // Clears every table keyed by this address, so a later view at the same address starts with no
  // entries.
  participants().erase(&view);
  contentPriorities().erase(&view);
  structureChanged();
}

void LayoutEngine::layOut(UIView& view, bool readConstants) {
  UIView* root = &view;
  while (auto parent = root->superview()) root = parent.get();
  // The engine belongs to the topmost superview, so laying out any view runs the whole tree's
  // engine.
  auto& engine = engines()[root];
  if (!engine) engine = std::make_unique<LayoutEngine>(*root);
  engine->update(readConstants);
}

LayoutEngine::~LayoutEngine() {
  for (auto& [raw, entry] : views_) {
    auto found = participants().find(raw);
    // A view that moved to another tree may already belong to another engine, so only entries this
    // engine still owns are erased.
    if (found != participants().end() && found->second.owner == this) participants().erase(found);
  }
}

LayoutEngine::Change LayoutEngine::changeSinceRefresh() const {
  Change change = Change::none;
  // A changed priority returns at once as a structure change. A changed constant is only
  // remembered while the scan goes on, since a later priority or view may still make the change
  // structural.
  for (const auto& [raw, entry] : constraints_) {
    auto constraint = entry.constraint.lock();
    if (!constraint) continue;
    if (entry.priority != constraint->priority()) return Change::structure;
    if (differs(entry.constant, constraint->constant())) change = Change::constants;
  }
  for (const auto& [raw, entry] : views_) {
    auto view = entry.view.lock();
    // entry.placed held !translatesAutoresizingMaskIntoConstraints at refresh, so equality means
    // the view's placing flipped since.
    if (view && entry.placed == view->translatesAutoresizingMaskIntoConstraints()) {
      return Change::structure;
    }
  }
  return change;
}

void LayoutEngine::update(bool readConstants) {
  // Code may change constants, priorities or placing without telling. When asked, these are
  // detected here and the matching seen counter is set to 0, which no generation equals, so that
  // part refreshes.
  if (readConstants && !constraints_.empty()) {
    Change change = changeSinceRefresh();
    if (change == Change::structure) structureSeen_ = 0;
    if (change == Change::constants) inputsSeen_ = 0;
  }
  if (structureSeen_ == structureGeneration && inputsSeen_ == inputsGeneration) return;
  if (structureSeen_ != structureGeneration) {
    structureSeen_ = structureGeneration;
    refreshStructure();
  }
  // Wrapped text grows taller as its width shrinks: settle the two in a few rounds.
  for (int round = 0; round < settleRounds; ++round) {
    inputsSeen_ = inputsGeneration;
    refreshInputs();
    // No placed view's width moved away from the width its content was measured at, so the sizes
    // just measured still hold.
    if (!applyFrames()) break;
  }
  // Changes reported during the last round count as seen, so the next call returns early unless
  // something new is reported.
  inputsSeen_ = inputsGeneration;
}

// --- The constraints and views taking part ---

void LayoutEngine::refreshStructure() {
  std::vector<std::shared_ptr<NSLayoutConstraint>> active;
  // Depth-first walk of the whole tree, collecting the constraints installed on any view in it.
  std::vector<UIView*> stack{&root_};
  while (!stack.empty()) {
    UIView* view = stack.back();
    stack.pop_back();
    for (const auto& constraint : view->constraints()) {
      auto first = constraint->firstItem();
      // Constraints with no first item, or with one in another tree, are skipped.
      if (!first || constraint->firstAttribute() == Attribute::notAnAttribute ||
          rootOf(first.get()) != &root_) {
        continue;
      }
      auto second = constraint->secondItem();
      bool hasSecond = second && constraint->secondAttribute() != Attribute::notAnAttribute;
      if (hasSecond && rootOf(second.get()) != &root_) continue;
      // Between views held at their frames a constraint is only a value that code reads.
      if (!movable(first.get(), root_) && !(hasSecond && movable(second.get(), root_))) continue;
      active.push_back(constraint);
    }
    for (const auto& subview : view->subviews()) stack.push_back(subview.get());
  }

  std::unordered_set<const UIView*> wanted;
  std::vector<UIView*> order;  // superviews before their subviews
  // Adds a view and its superviews not yet wanted, appended top-down. Wanting a label in a button
  // in the root appends root, button, label; wanting the button's image next appends only the
  // image, since the walk stops at the first view already wanted. Every wanted view therefore has
  // its superview wanted too.
  auto want = [&](UIView* view) {
    std::vector<UIView*> chain;
    for (; view != nullptr && wanted.insert(view).second; view = view->superview().get()) {
      chain.push_back(view);
    }
    order.insert(order.end(), chain.rbegin(), chain.rend());
  };
  for (const auto& constraint : active) {
    want(constraint->firstItem().get());
    // A null second item adds nothing, since want stops at null.
    if (constraint->secondAttribute() != Attribute::notAnAttribute) {
      want(constraint->secondItem().get());
    }
  }

  std::unordered_set<const NSLayoutConstraint*> present;
  for (const auto& constraint : active) present.insert(constraint.get());
  // Constraints no longer active, or freed, leave the solver.
  for (auto it = constraints_.begin(); it != constraints_.end();) {
    if (present.count(it->first) == 0 || it->second.constraint.expired()) {
      remove(it->second.id);
      it = constraints_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = views_.begin(); it != views_.end();) {
    auto view = it->second.view.lock();
    // Views that were freed, or are in no active constraint's chain, are dropped with their solver
    // constraints.
    if (!view || wanted.count(it->first) == 0) {
      dropView(it->first, it->second);
      it = views_.erase(it);
    } else {
      ++it;
    }
  }

  // Entries for all wanted views exist before any frame edge is added, so addFrameEdge finds the
  // parent's variables.
  for (UIView* view : order) entryFor(*view);
  for (UIView* view : order) {
    ViewEntry& entry = views_.at(view);
    UIView* parent = view == &root_ ? nullptr : view->superview().get();
    bool placed = !view->translatesAutoresizingMaskIntoConstraints();
    std::array<float, 4> priorities{contentPriority(*view, 0), contentPriority(*view, 1),
                                    contentPriority(*view, 2), contentPriority(*view, 3)};
    // A new view, or one whose superview, placing or content priorities changed, gets new frame
    // constraints. Its content constraints are cleared, and because both content ids are then
    // empty, the next syncContent adds them again at the new priorities.
    if (entry.parent != parent || entry.placed != placed || entry.contentPriorities != priorities ||
        !entry.frame[x]) {
      for (auto& id : entry.frame) remove(id);
      for (auto& id : entry.content) remove(id);
      entry.parent = parent;
      entry.placed = placed;
      entry.contentPriorities = priorities;
      entry.widthForContent = -1;
      // Only a placed view below the root counts as placed for contentChanged.
      participants()[view] = {this, placed && parent != nullptr};
      addFrameConstraints(entry, *view);
    }
  }

  for (const auto& constraint : active) {
    auto [it, added] = constraints_.try_emplace(constraint.get());
    ConstraintEntry& entry = it->second;
    if (added) entry.constraint = constraint;
    // A new constraint, or one whose priority changed, is added afresh.
    if (added || entry.priority != constraint->priority()) {
      remove(entry.id);
      addConstraint(entry, *constraint);
    } else if (!entry.id) {
      addConstraint(entry, *constraint);  // a conflict elsewhere may have gone
    }
  }
}

LayoutEngine::ViewEntry& LayoutEngine::entryFor(UIView& view) {
  auto [it, added] = views_.try_emplace(&view);
  if (added) {
    it->second.view = view.sharedView();
    // Fresh x, y, width and height variables, all in the root's coordinates.
    for (auto& variable : it->second.variables) variable = solver_.newVariable();
  }
  return it->second;
}

void LayoutEngine::dropView(const UIView* raw, ViewEntry& entry) {
  for (auto& id : entry.frame) remove(id);
  for (auto& id : entry.content) remove(id);
  auto found = participants().find(raw);
  if (found != participants().end() && found->second.owner == this) participants().erase(found);
}

void LayoutEngine::remove(Id& id) {
  // An empty id is left as it is, so removing twice does nothing.
  if (id) solver_.remove(*id);
  id.reset();
}

// The frame's edges against the superview's (the root at the origin).
void LayoutEngine::addFrameConstraints(ViewEntry& entry, UIView& view) {
  CGRect frame = view.frame();
  bool root = entry.parent == nullptr;
  // The root's origin is taken as 0, so a child's x is its superview's x plus its frame x.
  entry.frameValues = {root ? 0 : frame.origin.x, root ? 0 : frame.origin.y, frame.size.width,
                       frame.size.height};
  for (int edge : {x, y, width, height}) entry.frame[edge] = addFrameEdge(entry, edge);
}

LayoutEngine::Id LayoutEngine::addFrameEdge(const ViewEntry& entry, int edge) {
  bool position = edge == x || edge == y;
  // Held edges, those of a view code places and the root's position, are required; a placed view's
  // edges are weak stays. Example: a placed view at x 20 gives child.x - parent.x - 20 == 0 at
  // priority 0.5.
  bool held = !entry.placed || (entry.parent == nullptr && position);
  double priority = held ? Solver::requiredPriority : position ? positionStay : sizeStay;
  Solver::Expression expression{{{entry.variables[edge], 1}}, -entry.frameValues[edge]};
  if (position && entry.parent) {
    expression.terms.push_back({views_.at(entry.parent).variables[edge], -1});
  }
  // The solver may refuse it, and then no id comes back.
  return solver_.add(expression, Solver::Relation::equal, priority);
}

// --- Constants, frames and content sizes ---

void LayoutEngine::refreshInputs() {
  // Frames of all views go in, and content sizes of placed views below the root, before the
  // changed constants.
  for (auto& [raw, entry] : views_) {
    auto view = entry.view.lock();
    if (!view) continue;
    syncFrame(entry, *view);
    if (entry.placed && entry.parent) syncContent(entry, *view);
  }
  for (auto& [raw, entry] : constraints_) {
    auto constraint = entry.constraint.lock();
    if (!constraint || !differs(entry.constant, constraint->constant())) continue;
    // A constraint the solver refused before is tried again when its constant changes.
    if (!entry.id) {
      addConstraint(entry, *constraint);
    } else if (solver_.setConstant(*entry.id, -constraint->constant())) {
      entry.constant = constraint->constant();
    } else {
      entry.id.reset();
      entry.constant = constraint->constant();
      report(entry, *constraint);
    }
  }
}

// Pushes frames that code set since the last pass into the frame edges; an edge with no id is
// skipped.
void LayoutEngine::syncFrame(ViewEntry& entry, const UIView& view) {
  CGRect frame = view.frame();
  bool root = entry.parent == nullptr;
  std::array<double, 4> values{root ? 0 : frame.origin.x, root ? 0 : frame.origin.y,
                               frame.size.width, frame.size.height};
  for (int edge : {x, y, width, height}) {
    if (!entry.frame[edge] || !differs(values[edge], entry.frameValues[edge])) continue;
    entry.frameValues[edge] = values[edge];
    // A move that required constraints contradict took the edge out: put it back where it holds.
    if (!solver_.setConstant(*entry.frame[edge], -values[edge])) {
      entry.frame[edge] = addFrameEdge(entry, edge);
    }
  }
}

void LayoutEngine::syncContent(ViewEntry& entry, const UIView& view) {
  // Measured at the current frame width, so a wrapping label gets the height it needs at that
  // width.
  double frameWidth = view.frame().size.width;
  CGSize size = contentSize(view, frameWidth);
  entry.widthForContent = frameWidth;
  const double sizes[2] = {size.width, size.height};
  for (int axis = 0; axis < 2; ++axis) {
    Id& hugging = entry.content[axis * 2];
    Id& resistance = entry.content[axis * 2 + 1];
    // An axis with no intrinsic size has no content constraints.
    bool has = sizes[axis] != UIView::noIntrinsicMetric;
    if (!has) {
      remove(hugging);
      remove(resistance);
      continue;
    }
    if (hugging || resistance) {
      // Existing constraints change their constant only when the size moved.
      if (!differs(entry.contentValues[axis], sizes[axis])) continue;
      if (hugging) solver_.setConstant(*hugging, -sizes[axis]);
      if (resistance) solver_.setConstant(*resistance, -sizes[axis]);
    } else {
      // Width (or height) minus size is at most 0 for hugging and at least 0 for resistance.
      // Example: a label 80 wide with the defaults gets width ≤ 80 at 250 and width ≥ 80 at 750. A
      // priority of 0 or less adds nothing, and one above required is clamped.
      Solver::Expression expression{{{entry.variables[axis == 0 ? width : height], 1}},
                                    -sizes[axis]};
      float hug = entry.contentPriorities[axis * 2];
      float resist = entry.contentPriorities[axis * 2 + 1];
      if (hug > 0) {
        hugging = solver_.add(expression, Solver::Relation::lessThanOrEqual,
                              std::min<double>(hug, Solver::requiredPriority));
      }
      if (resist > 0) {
        resistance = solver_.add(expression, Solver::Relation::greaterThanOrEqual,
                                 std::min<double>(resist, Solver::requiredPriority));
      }
    }
    entry.contentValues[axis] = sizes[axis];
  }
}

bool LayoutEngine::applyFrames() {
  bool changed = false;
  // Frames set from here on are the engine's own and bump no inputs.
  applying = true;
  for (auto& [raw, entry] : views_) {
    if (!entry.placed) continue;
    auto view = entry.view.lock();
    if (!view) continue;
    double left = solver_.value(entry.variables[x]);
    double top = solver_.value(entry.variables[y]);
    // Solved positions are in root coordinates; subtracting the parent's gives the frame origin.
    if (entry.parent) {
      const ViewEntry& parent = views_.at(entry.parent);
      left -= solver_.value(parent.variables[x]);
      top -= solver_.value(parent.variables[y]);
    }
    CGRect frame = view->frame();
    // The root keeps its origin, and only its size follows the solution.
    CGRect solved{entry.parent ? rounded(left) : frame.origin.x,
                  entry.parent ? rounded(top) : frame.origin.y,
                  rounded(solver_.value(entry.variables[width])),
                  rounded(solver_.value(entry.variables[height]))};
    if (differs(solved.origin.x, frame.origin.x) || differs(solved.origin.y, frame.origin.y) ||
        differs(solved.size.width, frame.size.width) ||
        differs(solved.size.height, frame.size.height)) {
      view->setFrame(solved);
      // Content that wraps is measured again at the new width.
      if (differs(entry.widthForContent, solved.size.width)) changed = true;
    }
  }
  applying = false;
  return changed;
}

// --- Constraints of the views ---

std::optional<ConstraintSolver::Expression> LayoutEngine::expressionFor(
    const NSLayoutConstraint& constraint) {
  Solver::Expression expression;
  // Builds first - multiplier * second - constant, compared with 0 by the relation. Example:
  // a.width == 0.5 * b.width + 10 becomes a.width - 0.5 * b.width - 10 == 0. Leading and trailing
  // are treated as left and right.
  expression.constant = -constraint.constant();
  auto addAttribute = [&](const std::shared_ptr<UIView>& view, Attribute attribute, double factor) {
    auto found = views_.find(view.get());
    // An item with no entry, including a null one, yields no expression.
    if (found == views_.end()) return false;
    const auto& variables = found->second.variables;
    switch (attribute) {
      case Attribute::left:
      case Attribute::leading:
        expression.terms.push_back({variables[x], factor});
        break;
      case Attribute::top:
        expression.terms.push_back({variables[y], factor});
        break;
      case Attribute::width:
        expression.terms.push_back({variables[width], factor});
        break;
      case Attribute::height:
        expression.terms.push_back({variables[height], factor});
        break;
      case Attribute::right:
      case Attribute::trailing:
        expression.terms.push_back({variables[x], factor});
        expression.terms.push_back({variables[width], factor});
        break;
      case Attribute::bottom:
        expression.terms.push_back({variables[y], factor});
        expression.terms.push_back({variables[height], factor});
        break;
      case Attribute::centerX:
        expression.terms.push_back({variables[x], factor});
        // A centre is the origin plus half the size.
        expression.terms.push_back({variables[width], factor / 2});
        break;
      case Attribute::centerY:
        expression.terms.push_back({variables[y], factor});
        expression.terms.push_back({variables[height], factor / 2});
        break;
      case Attribute::notAnAttribute:
        return false;
    }
    return true;
  };
  if (!addAttribute(constraint.firstItem(), constraint.firstAttribute(), 1)) return std::nullopt;
  if (constraint.secondAttribute() != Attribute::notAnAttribute &&
      !addAttribute(constraint.secondItem(), constraint.secondAttribute(),
                    -constraint.multiplier())) {
    return std::nullopt;
  }
  return expression;
}

void LayoutEngine::addConstraint(ConstraintEntry& entry, const NSLayoutConstraint& constraint) {
  // Constant and priority are recorded even when nothing is added, so changeSinceRefresh sees no
  // change on the next pass.
  entry.constant = constraint.constant();
  entry.priority = constraint.priority();
  auto expression = expressionFor(constraint);
  // A priority of 0 or less, or an item that takes no part, adds nothing and reports nothing.
  if (!expression || constraint.priority() <= 0) return;
  auto relation = constraint.relation() == NSLayoutConstraint::Relation::equal
                      ? Solver::Relation::equal
                  : constraint.relation() == NSLayoutConstraint::Relation::lessThanOrEqual
                      ? Solver::Relation::lessThanOrEqual
                      : Solver::Relation::greaterThanOrEqual;
  entry.id = solver_.add(*expression, relation,
                         std::min<double>(constraint.priority(), Solver::requiredPriority));
  // A refused constraint is reported and left out; refreshStructure and refreshInputs try it again
  // later.
  if (!entry.id) report(entry, constraint);
}

// Said once per constraint; the layout goes on without it.
void LayoutEngine::report(ConstraintEntry& entry, const NSLayoutConstraint& constraint) {
  // The flag lives in the entry, so a constraint removed and installed again is reported again.
  if (entry.reported) return;
  entry.reported = true;
  // Example message ends: 'UILabel "Name".width == UIView #3.width * 0.5 + 10', or 'UIView.height
  // == 44' when there is no second item.
  std::string text = "Unable to simultaneously satisfy constraints; breaking ";
  if (!constraint.identifier().empty()) text += "'" + constraint.identifier() + "' ";
  if (auto first = constraint.firstItem()) text += describe(*first);
  text += std::string(".") + attributeName(constraint.firstAttribute());
  text += constraint.relation() == NSLayoutConstraint::Relation::equal             ? " == "
          : constraint.relation() == NSLayoutConstraint::Relation::lessThanOrEqual ? " <= "
                                                                                   : " >= ";
  auto second = constraint.secondItem();
  bool hasSecond = second && constraint.secondAttribute() != Attribute::notAnAttribute;
  if (hasSecond) {
    text += describe(*second) + "." + attributeName(constraint.secondAttribute());
    if (constraint.multiplier() != 1) text += " * " + formatNumber(constraint.multiplier());
    if (constraint.constant() != 0) {
      text += (constraint.constant() < 0 ? " - " : " + ") +
              formatNumber(std::fabs(constraint.constant()));
    }
  } else {
    text += formatNumber(constraint.constant());
  }
  platform::console::print(text);
}

}  // namespace platform::ui
