#pragma once

#include <optional>
#include <vector>

#include "platform/ui/CGPath.h"
#include "platform/ui/UIColor.h"

namespace platform::ui {

enum class CGLineCap { butt, round, square };

struct CGShadow {
  CGSize offset;
  CGFloat blur = 0;
  std::optional<UIColor> color;  // absent: no shadow is drawn
  bool operator==(const CGShadow&) const = default;
};

// A graphics context that records what is drawn into it: each fill and stroke with its path and
// the state it was drawn with. Views draw into one when they are displayed; the recording becomes
// their layer's drawing.
class CGContext {
 public:
  struct State {
    UIColor fillColor = UIColor::black();
    UIColor strokeColor = UIColor::black();
    CGFloat lineWidth = 1;
    CGLineCap lineCap = CGLineCap::butt;
    CGFloat dashPhase = 0;
    std::vector<CGFloat> dashLengths;  // empty: a solid line
    std::optional<CGShadow> shadow;
    CGFloat alpha = 1;
    bool operator==(const State&) const = default;
  };

  struct Operation {
    enum class Kind { fill, stroke };
    Kind kind;
    CGPath path;
    State state;
    bool operator==(const Operation&) const = default;
  };

  void saveGState();
  // Without a matching save, does nothing.
  void restoreGState();
  const State& state() const { return state_; }

  void setFillColor(const UIColor& color) { state_.fillColor = color; }
  void setStrokeColor(const UIColor& color) { state_.strokeColor = color; }
  void setLineWidth(CGFloat width) { state_.lineWidth = width; }
  void setLineCap(CGLineCap cap) { state_.lineCap = cap; }
  void setLineDash(CGFloat phase, std::vector<CGFloat> lengths);
  void setShadow(CGSize offset, CGFloat blur, std::optional<UIColor> color);
  void setAlpha(CGFloat alpha) { state_.alpha = alpha; }

  // The current path, which filling or stroking consumes.
  void beginPath() { path_ = {}; }
  void move(CGPoint to) { path_.move(to); }
  void addLine(CGPoint to) { path_.addLine(to); }
  void addRect(CGRect rect) { path_.addRect(rect); }
  void addEllipse(CGRect rect) { path_.addEllipse(rect); }
  void addPath(const CGPath& path) { path_.append(path); }
  void closePath() { path_.closeSubpath(); }
  void fillPath();
  void strokePath();
  void fill(CGRect rect);
  void stroke(CGRect rect);
  void fillEllipse(CGRect rect);

  const std::vector<Operation>& operations() const { return operations_; }

  // The context views draw into right now, or nothing outside drawing.
  static CGContext* current();

  // Makes a context current for a scope; scopes nest.
  class Scope {
   public:
    explicit Scope(CGContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CGContext* previous_;
  };

 private:
  void record(Operation::Kind kind, CGPath path);

  State state_;
  std::vector<State> saved_;
  CGPath path_;
  std::vector<Operation> operations_;
};

// The platform's name for CGContext::current().
inline CGContext* UIGraphicsGetCurrentContext() { return CGContext::current(); }

}  // namespace platform::ui
