#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ui/ConstraintSolver.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/NSLayoutConstraint.h"

namespace platform::ui {

class UIView;

// The constraints of one view tree, kept in a solver and turned into frames. A view that does not
// translate its frame into constraints is placed by the solver: its content size pushes with its
// hugging and compression resistance, and its last frame holds where nothing else decides. Every
// other view is held at the frame code gives it. Constraints that can move a placed view are
// solved (views in them take part with their superviews up to the root); constraints between
// held views only are values that code reads. Owned by the tree's root view.
class LayoutEngine {
 public:
  explicit LayoutEngine(UIView& root) : root_(root) {}
  ~LayoutEngine();
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  // Brings the constraints of `view`'s tree up to date and gives the placed views their frames;
  // `readConstants` also looks for constants changed since the last pass. Cheap when nothing
  // that matters changed.
  static void layOut(UIView& view, bool readConstants);

  // What the views tell the engines: constraints installed or removed, a view moved in a tree…
  static void structureChanged();
  // …a view's frame or content size changed, a view goes away.
  static void frameChanged(const UIView& view);
  static void contentChanged(UIView& view);
  static void viewMoved(const UIView& view);
  static void viewDestroyed(const UIView& view);

 private:
  void update(bool readConstants);
  static void inputsChanged();

  using Id = std::optional<ConstraintSolver::ConstraintId>;
  enum Edge { x, y, width, height };

  struct ViewEntry {
    std::weak_ptr<UIView> view;
    std::array<ConstraintSolver::Variable, 4> variables{};
    UIView* parent = nullptr;
    bool placed = false;
    // The view's frame edges against its superview: required when held, weakest when placed.
    std::array<Id, 4> frame;
    std::array<double, 4> frameValues{};
    // Content size: hugging (≤) and compression resistance (≥) per axis.
    std::array<Id, 4> content;
    std::array<double, 2> contentValues{};
    std::array<float, 4> contentPriorities{};
    double widthForContent = -1;
  };
  struct ConstraintEntry {
    std::weak_ptr<NSLayoutConstraint> constraint;
    Id id;
    double constant = 0;
    float priority = 0;
    bool reported = false;
  };

  void refreshStructure();
  void refreshInputs();
  // What code changed without telling: a constant, or a priority or a view's placing.
  enum class Change { none, constants, structure };
  Change changeSinceRefresh() const;
  // Sets the placed frames from the solution; true when one changed.
  bool applyFrames();

  ViewEntry& entryFor(UIView& view);
  void dropView(const UIView* raw, ViewEntry& entry);
  void addFrameConstraints(ViewEntry& entry, UIView& view);
  Id addFrameEdge(const ViewEntry& entry, int edge);
  void syncFrame(ViewEntry& entry, const UIView& view);
  void syncContent(ViewEntry& entry, const UIView& view);
  void addConstraint(ConstraintEntry& entry, const NSLayoutConstraint& constraint);
  std::optional<ConstraintSolver::Expression> expressionFor(const NSLayoutConstraint& constraint);
  void report(ConstraintEntry& entry, const NSLayoutConstraint& constraint);
  void remove(Id& id);

  UIView& root_;
  ConstraintSolver solver_;
  std::unordered_map<const UIView*, ViewEntry> views_;
  std::unordered_map<const NSLayoutConstraint*, ConstraintEntry> constraints_;
  std::uint64_t structureSeen_ = 0;
  std::uint64_t inputsSeen_ = 0;
};

}  // namespace platform::ui
