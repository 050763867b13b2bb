#pragma once

#include <cstdint>

#include "platform/ui/TargetActions.h"
#include "platform/ui/UIView.h"

namespace platform::ui {

// A view that turns touches into events (touch up inside, value changed, editing changed...)
// and sends them to the actions registered for them.
class UIControl : public UIView {
 public:
  enum Event : std::uint32_t {
    touchDown = 1u << 0,
    touchDragInside = 1u << 2,
    touchDragOutside = 1u << 3,
    touchUpInside = 1u << 6,
    touchUpOutside = 1u << 7,
    touchCancel = 1u << 8,
    valueChanged = 1u << 12,
    editingDidBegin = 1u << 16,
    editingChanged = 1u << 17,
    editingDidEnd = 1u << 18,
    editingDidEndOnExit = 1u << 19,
    allTouchEvents = 0x0FFFu,
    allEditingEvents = 0x000F0000u,
    allEvents = 0xFFFFFFFFu,
  };
  enum State : std::uint32_t {
    normal = 0,
    highlighted = 1u << 0,
    disabled = 1u << 1,
    selected = 1u << 2
  };
  using Action = std::function<void(UIControl&)>;

  using UIView::UIView;
  std::string_view className() const override { return "UIControl"; }

  // The action runs only while `target` lives.
  void addTarget(std::weak_ptr<void> target, Action action, std::uint32_t events);
  void addAction(Action action, std::uint32_t events);
  void removeTarget(const std::weak_ptr<void>& target, std::uint32_t events = allEvents);
  std::size_t numberOfActions(std::uint32_t events = allEvents) const {
    return actions_.count(events);
  }
  // Runs the actions of these events, in the order they were added.
  void sendActions(std::uint32_t events);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  std::uint32_t state() const;
  bool isTracking() const { return tracking_; }

  // Tracking: down highlights, up inside sends touchUpInside, up outside touchUpOutside. A
  // disabled control passes touches on.
  void touchesBegan(const UITouches& touches) override;
  void touchesMoved(const UITouches& touches) override;
  void touchesEnded(const UITouches& touches) override;
  void touchesCancelled(const UITouches& touches) override;

 protected:
  // After enabled, selected or highlighted changed.
  virtual void stateDidChange() {}

 private:
  bool isInside(const UITouches& touches) const;

  TargetActions<UIControl> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
};

}  // namespace platform::ui
