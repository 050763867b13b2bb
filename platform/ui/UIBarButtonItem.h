#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/UIColor.h"

namespace platform::ui {

class UIImage;
class UIView;

// An entry of a navigation bar: a custom view, a titled or image button, or a space.
class UIBarButtonItem {
 public:
  enum class Kind { customView, button, fixedSpace, flexibleSpace };
  enum class Style { plain, done };
  using Action = std::function<void(UIBarButtonItem&)>;

  explicit UIBarButtonItem(std::shared_ptr<UIView> customView);
  // A button; the action runs only while `target` lives.
  UIBarButtonItem(std::string title, Style style, std::weak_ptr<void> target, Action action);
  UIBarButtonItem(std::shared_ptr<UIImage> image, Style style, std::weak_ptr<void> target,
                  Action action);
  static std::shared_ptr<UIBarButtonItem> fixedSpace(CGFloat width);
  static std::shared_ptr<UIBarButtonItem> flexibleSpace();

  Kind kind() const { return kind_; }
  const std::shared_ptr<UIView>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<UIView> view);
  const std::optional<std::string>& title() const { return title_; }
  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
  Style style() const { return style_; }
  // For a fixed space, its width.
  CGFloat width() const { return width_; }
  void setWidth(CGFloat width) { width_ = width; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const std::optional<UIColor>& tintColor() const { return tintColor_; }
  void setTintColor(std::optional<UIColor> color) { tintColor_ = color; }

  // What a tap on the item's button does.
  void sendAction();

 private:
  UIBarButtonItem() = default;

  Kind kind_ = Kind::button;
  std::shared_ptr<UIView> customView_;
  std::optional<std::string> title_;
  std::shared_ptr<UIImage> image_;
  Style style_ = Style::plain;
  CGFloat width_ = 0;
  bool enabled_ = true;
  std::optional<UIColor> tintColor_;
  std::weak_ptr<void> target_;
  bool hasTarget_ = false;
  Action action_;
};

}  // namespace platform::ui
