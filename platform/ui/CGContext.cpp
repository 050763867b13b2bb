/*
 * Records drawing as operations, each holding a snapshot of the graphics state at that moment. The
 * current path is built piece by piece and consumed by fillPath or strokePath, while fill, stroke
 * and fillEllipse record a one-figure path directly. A thread-local pointer names the current
 * context; Scope sets and restores it, and UIColor's setters write into it.
 */
#include "platform/ui/CGContext.h"

namespace platform::ui {
namespace {

thread_local CGContext* currentContext = nullptr;

}  // namespace

// Saves copy the whole state, including dash lengths and shadow, so a restore brings every setting
// back.
void CGContext::saveGState() { saved_.push_back(state_); }

void CGContext::restoreGState() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void CGContext::setLineDash(CGFloat phase, std::vector<CGFloat> lengths) {
  state_.dashPhase = phase;
  state_.dashLengths = std::move(lengths);
}

void CGContext::setShadow(CGSize offset, CGFloat blur, std::optional<UIColor> color) {
  state_.shadow = CGShadow{offset, blur, color};
}

void CGContext::record(Operation::Kind kind, CGPath path) {
  // An empty path leaves no operation, so filling or stroking with no current path records
  // nothing.
  if (path.isEmpty()) return;
  operations_.push_back({kind, std::move(path), state_});
}

void CGContext::fillPath() {
  record(Operation::Kind::fill, std::move(path_));
  // Resetting after the move leaves the next figure with a definitely empty path.
  path_ = {};
}

void CGContext::strokePath() {
  record(Operation::Kind::stroke, std::move(path_));
  path_ = {};
}

void CGContext::fill(CGRect rect) {
  CGPath path;
  path.addRect(rect);
  record(Operation::Kind::fill, std::move(path));
}

void CGContext::stroke(CGRect rect) {
  CGPath path;
  path.addRect(rect);
  record(Operation::Kind::stroke, std::move(path));
}

void CGContext::fillEllipse(CGRect rect) {
  CGPath path;
  path.addEllipse(rect);
  record(Operation::Kind::fill, std::move(path));
}

CGContext* CGContext::current() { return currentContext; }

// Each scope remembers the previous context and puts it back when it ends, so nested scopes unwind
// in order, separately on each thread.
CGContext::Scope::Scope(CGContext& context) : previous_(currentContext) {
  currentContext = &context;
}

CGContext::Scope::~Scope() { currentContext = previous_; }

// Colours set themselves on the current context, as the platform's do.
void UIColor::set() const {
  setFill();
  setStroke();
}

void UIColor::setFill() const {
  // Outside any scope there is no current context and the colour is not recorded.
  if (auto* context = CGContext::current()) context->setFillColor(*this);
}

void UIColor::setStroke() const {
  if (auto* context = CGContext::current()) context->setStrokeColor(*this);
}

}  // namespace platform::ui
